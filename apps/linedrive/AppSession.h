#pragma once
// What every mode of the app sets up the same way: the runtime with its
// assets, data folder and seed, the persistent store, the scripted input,
// and the first scene. Throws engine::FileError for bad files and
// OptionError for option values that name nothing usable.

#include <functional>
#include <memory>

#include "apps/linedrive/AppOptions.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

namespace linedrive {

class AppSession {
public:
    explicit AppSession(const AppOptions& options);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    engine::Runtime& runtime() { return *runtime_; }

private:
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::PrefsStore> store_;
};

// Runs a mode of the app; bad files, bad option values and other failures are
// logged and give the exit status 2 (files and options) or 3 (anything else).
int RunGuarded(const std::function<int()>& mode);

}  // namespace linedrive
