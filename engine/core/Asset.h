#pragma once
// Shared resources referenced by scene data: sprites, clips, meshes, prefabs,
// and data assets (settings objects such as a colour set or a wire type) in
// JSON files of their own. Assets are loaded once per path and live as long
// as the runtime; runtime-made assets live until destroyed.

#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
public:
    std::string name;
    std::string path;  // relative to the assets folder; empty when made at run time
};

}  // namespace engine
