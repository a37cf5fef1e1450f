/*
 * Forks a child per job, keeps up to workers_ of them running, and gathers what they write to
 * their pipes. The parent loops over three steps: fill the free slots, poll the read ends, then
 * drain and reap one child. The map from pid to Child is the parent's only record of what is
 * running, and a job's index travels in it to the slot its result belongs in.
 */
#include "apps/linedrive/WorkerPool.h"

#include "apps/linedrive/AttemptPool.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace linedrive {

namespace {

// The parent's side of one running job: fd is the read end of its pipe, and text grows as ReadAll
// drains it.
struct Child {
    int index;
    int fd;
    std::string text;
};

void WriteAll(int fd, const std::string& text) {
    size_t sent = 0;
    while (sent < text.size()) {
        // A pipe may take only part of the text, so each pass goes on from `sent`.
        const ssize_t n = write(fd, text.data() + sent, text.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<size_t>(n);
    }
}

// Reads what a child wrote until it closes its end.
void ReadAll(Child& child) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(child.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        child.text.append(buffer, static_cast<size_t>(n));
    }
    close(child.fd);
}

}  // namespace

WorkerPool::WorkerPool(int workers)
    : workers_(workers > 0 ? workers : AttemptPool::CoresAvailable()) {}

std::vector<std::optional<std::string>> WorkerPool::Run(int count, const std::function<std::string(int)>& job,
                                                        const std::function<void(int, int)>& done) const {
    std::vector<std::optional<std::string>> results(static_cast<size_t>(std::max(0, count)));
    std::fflush(stdout);
    std::fflush(stderr);
    std::map<pid_t, Child> running;
    int next = 0, finished = 0;
    while (finished < count) {
        while (next < count && static_cast<int>(running.size()) < workers_) {
            int fds[2];
            if (pipe(fds) != 0) throw std::runtime_error(std::string("cannot open a pipe: ") + std::strerror(errno));
            const pid_t pid = fork();
            if (pid < 0) throw std::runtime_error(std::string("cannot start a worker: ") + std::strerror(errno));
            if (pid == 0) {
                close(fds[0]);
                // The fork copied the read ends of the children already running; this child has no
                // use for them.
                for (const auto& [other, c] : running) close(c.fd);
                std::string out;
                try {
                    out = job(next);
                } catch (...) {
                    // _exit ends the child here, without the parent's exit handlers and without
                    // falling back into the fork loop. Status 3 leaves this job's result as
                    // nullopt.
                    _exit(3);
                }
                WriteAll(fds[1], out);
                close(fds[1]);
                _exit(0);
            }
            // Closed before the next fork, so no later child inherits it. With a copy open
            // elsewhere, ReadAll would not see the end of the text when this child exits.
            close(fds[1]);
            running.emplace(pid, Child{next, fds[0], {}});
            ++next;
        }
        // Wait for whichever child closes its pipe first: it has written its
        // result and is exiting.
        std::vector<pollfd> polls;
        for (const auto& [pid, c] : running) polls.push_back({c.fd, POLLIN, 0});
        while (poll(polls.data(), polls.size(), -1) < 0 && errno == EINTR) {
        }
        // polls was filled in map order, so the iterator and i advance together to the same child.
        auto first = running.begin();
        for (size_t i = 0; i < polls.size(); ++i, ++first)
            if (polls[i].revents != 0) break;
        if (first == running.end()) first = running.begin();
        // Drain before waitpid: a child whose text exceeds the pipe's capacity blocks in write
        // until it is read, and waiting first would hang both.
        ReadAll(first->second);
        int status = 0;
        while (waitpid(first->first, &status, 0) < 0 && errno == EINTR) {
        }
        const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (ok) results[static_cast<size_t>(first->second.index)] = std::move(first->second.text);
        running.erase(first);
        ++finished;
        if (done) done(finished, count);
    }
    return results;
}

}  // namespace linedrive
