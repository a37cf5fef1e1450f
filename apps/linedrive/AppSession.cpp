/*
 * Builds a running game from the command-line options and takes it down again. The constructor
 * creates the runtime, connects the preferences store, services, recorder, ads and input to it,
 * and loads the first scene last, so that the scene starts with all of them in place. Option
 * values it cannot use are thrown as OptionError, which RunGuarded, wrapped around a whole mode of
 * the app, logs and turns into an exit status. ParseSize and ParseFrameTime check option texts on
 * their own and need no session.
 */
#include "apps/linedrive/AppSession.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "apps/linedrive/AppTypes.h"
#include "apps/linedrive/AttemptRecorder.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/services/DesktopServices.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsFlusher.h"
#include "sdk/mediation/FillPolicy.h"
#include "sdk/mediation/LocalAdMediation.h"
#include "src/game/LevelManager.h"

namespace linedrive {

namespace {

// Digits only, so a sign, a space or an empty text is no index; "-1" given as a scene is loaded by
// name instead.
bool IsIndex(const std::string& s) { return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos; }

// The build index --scene names; one past the list names no scene at all.
int BuildIndex(const std::string& text, const engine::Runtime& runtime) {
    const size_t count = runtime.settings().scenes.size();
    int index = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // IsIndex lets through numbers too large for an int, which from_chars reports as an error.
    // With 3 scenes, "3" is refused and the message offers 0 to 2; the test for count == 0 keeps
    // count - 1 from wrapping around.
    if (error != std::errc() || end != text.data() + text.size() || index < 0 || static_cast<size_t>(index) >= count)
        throw OptionError("linedrive: --scene " + text + ": no scene has that build index (the build list has " +
                          std::to_string(count) + " scenes, 0 to " + std::to_string(count == 0 ? 0 : count - 1) + ")");
    return index;
}

}  // namespace

bool ParseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    const std::string w = text.substr(0, x), h = text.substr(x + 1);
    // At most five digits a side keeps stoi within int, as 99999 is the largest it can see.
    // "1080x1920" passes, "10x20x30" fails because "20x30" is not all digits. The sizes are
    // written before the range check, so they mean something only when the result is true.
    if (!IsIndex(w) || !IsIndex(h) || w.size() > 5 || h.size() > 5) return false;
    width = std::stoi(w);
    height = std::stoi(h);
    return width > 0 && height > 0 && width <= 16384 && height <= 16384;
}

bool ParseFrameTime(const std::string& text, float& seconds) {
    // strtod would skip leading white space, so it is refused here.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return false;
    char* end = nullptr;
    // strtod sets errno on overflow or underflow but does not clear it on success, so an older
    // error would otherwise reject a good number. The end check refuses trailing text: "1/60"
    // stops at the slash.
    errno = 0;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || end != text.c_str() + text.size()) return false;
    if (!(v >= kMinFrameTime && v <= kMaxFrameTime)) return false;  // NaN fails too
    seconds = static_cast<float>(v);
    return true;
}

AppSession::AppSession(const AppOptions& options) {
    RegisterAppTypes();
    engine::RuntimeOptions ro;
    if (!options.assetsDir.empty()) {
        // Without its project file a folder has no build list, and every
        // later message would only say that no scene can be found.
        if (!std::filesystem::is_regular_file(std::filesystem::path(options.assetsDir) / "project.json"))
            throw OptionError("linedrive: --assets " + options.assetsDir +
                              ": not an assets folder (it has no project.json)");
        ro.assetsRoot = options.assetsDir;
    }
    if (!options.dataDir.empty()) ro.dataDir = options.dataDir;
    // Seed 0 runs as seed 1. The value is kept in a local because `ro` is moved into the runtime,
    // and the recorder must get the same seed.
    ro.seed = options.seed == 0 ? 1 : options.seed;
    const uint64_t seed = ro.seed;
    runtime_ = std::make_unique<engine::Runtime>(std::move(ro));

    store_ = engine::PrefsStore::Open(engine::Application::persistentDataPath());
    engine::PlayerPrefs::SetStore(store_.get());
    runtime_->GetSubsystem<engine::PrefsFlusher>();
    engine::platform::InstallDesktopServices(options.offline);
    // options.level counts from 1 and levelIndex from 0, so 3 sets 2; 0 leaves the level as it is.
    if (options.level > 0) LevelManager::levelIndex = options.level - 1;
    auto& recorder = runtime_->GetSubsystem<AttemptRecorder>();
    recorder.SetSeed(seed);
    if (options.keepReplays) recorder.SetFolder(engine::Application::persistentDataPath() / "replays");

    // The local ad network: its fill, and whether a person closes its overlays.
    auto& ads = sdk::LocalAdMediation::Current();
    if (auto fill = sdk::ParseFillMode(options.ads)) ads.SetFillMode(*fill);
    // The settings are changed as a copy and set back, so everything but autoClose keeps its
    // value. Headless runs have nobody to close an overlay.
    sdk::MediationSettings adSettings = ads.settings();
    adSettings.autoClose = options.headless;
    ads.SetSettings(adSettings);
    // A window plays real sound; headless runs keep the silent backend.
    if (!options.headless) runtime_->GetSubsystem<engine::AudioSystem>().UseMixerBackend();

    if (!options.inputScript.empty()) {
        auto script = std::make_unique<engine::ScriptedInput>(engine::ScriptedInput::FromFile(options.inputScript));
        runtime_->GetSubsystem<engine::InputSystem>().SetSource(std::move(script));
    }

    // A name made only of digits is taken as a build index, never as a path.
    if (options.scene.empty()) runtime_->LoadSceneNow(0);
    else if (IsIndex(options.scene)) runtime_->LoadSceneNow(BuildIndex(options.scene, *runtime_));
    else runtime_->LoadSceneNow(options.scene);
}

AppSession::~AppSession() {
    // The scene goes before the store its components may still write to.
    runtime_.reset();
    // store_ is destroyed after this body, so PlayerPrefs must let go of its pointer first. Left
    // to the members' own order, store_ would be destroyed before runtime_.
    engine::PlayerPrefs::SetStore(nullptr);
}

// OptionError derives from std::exception, so its handler must stay above the general one, or a
// bad option would give 3 instead of 2.
int RunGuarded(const std::function<int()>& mode) {
    try {
        return mode();
    } catch (const engine::FileError& e) {
        engine::Debug::LogError(e.what());
        return 2;
    } catch (const OptionError& e) {
        engine::Debug::LogError(e.what());
        return 2;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("linedrive: ") + e.what());
        return 3;
    }
}

}  // namespace linedrive
