#pragma once
// Runs a check in a child process that has given up root's right to write
// anything (it becomes "nobody" when started as root), so that file modes
// mean to it what they mean to a player's game. The check's report comes
// back as text; gtest assertions inside it would be lost with the child.

#include <functional>
#include <string>

namespace engine::test {

std::string RunUnprivileged(const std::function<std::string()>& check);

}  // namespace engine::test
