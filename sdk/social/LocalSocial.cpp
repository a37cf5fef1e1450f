/*
 * Imitates a social SDK with flags, timed dialogs and JSON files on disk. Init, the dialogs and
 * API hand their callbacks to the SdkDispatcher, so none runs inside the call that asked for it.
 * Operations other than IsInitialized and Init take effect once initialised_ is set: the dialog
 * and session calls log an error before that, and API passes one to its handler.
 */
#include "sdk/social/LocalSocial.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/core/Runtime.h"
#include "engine/core/io/JsonReader.h"
#include "sdk/common/SdkDispatcher.h"

namespace sdk {

namespace fs = std::filesystem;

namespace {

fs::path DefaultGraphFolder() {
#ifdef LD_SOURCE_ROOT
    return fs::path(LD_SOURCE_ROOT) / "sdk" / "social" / "graph";
#else
    return fs::path("sdk") / "social" / "graph";
#endif
}

bool IsPathCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '/';
}

}  // namespace

LocalSocial::LocalSocial(engine::Runtime& runtime) : runtime_(runtime), graphFolder_(DefaultGraphFolder()) {}

LocalSocial& LocalSocial::Current() { return engine::Runtime::Current().GetSubsystem<LocalSocial>(); }

bool LocalSocial::IsInitialized() {
    ++calls_;
    return initialised_;
}

void LocalSocial::Init(InitHandler onInitComplete, HideHandler onHideUnity) {
    ++calls_;
    hide_ = std::move(onHideUnity);
    // The flag changes inside the posted task, so IsInitialized stays false until then. It is set
    // before done runs because the callback may ask for it, and done also runs when initialisation
    // failed.
    runtime_.GetSubsystem<SdkDispatcher>().Post([this, done = std::move(onInitComplete)] {
        initialised_ = !initFails_;
        if (!initialised_) engine::Debug::LogWarning("social: initialisation failed");
        if (done) done();
    });
}

bool LocalSocial::RequireInitialised(const char* operation) {
    if (initialised_) return true;
    engine::Debug::LogError(std::string("social: ") + operation + " ignored: the social SDK is not initialised");
    return false;
}

void LocalSocial::ActivateApp() {
    // Counted before the check, so calls_ includes refused calls while activations_ does not.
    ++calls_;
    if (RequireInitialised("ActivateApp")) ++activations_;
}

void LocalSocial::OpenDialog(DialogKind kind, std::string text, std::function<void()> onClose) {
    SdkDispatcher& d = runtime_.GetSubsystem<SdkDispatcher>();
    d.Post([this, kind, text] {
        dialog_ = Dialog{kind, text};
        if (hide_) hide_(false);
    });
    // The dialog is cleared and the outcome applied before the hide handler hears true, so the
    // resumed game already sees the new login or share.
    d.PostAfter(kDialogSeconds, [this, onClose = std::move(onClose)] {
        dialog_.reset();
        onClose();
        if (hide_) hide_(true);
    });
}

void LocalSocial::LogInWithReadPermissions(const std::vector<std::string>& permissions) {
    ++calls_;
    if (!RequireInitialised("LogInWithReadPermissions")) return;
    // The login takes effect when the dialog closes, and the new permissions replace the old list
    // instead of adding to it.
    OpenDialog(DialogKind::Login, "Log in to continue", [this, permissions] {
        loggedIn_ = true;
        permissions_ = permissions;
    });
}

void LocalSocial::LogOut() {
    ++calls_;
    if (!RequireInitialised("LogOut")) return;
    loggedIn_ = false;
    permissions_.clear();
}

void LocalSocial::ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                            const std::string& photoUrl) {
    ++calls_;
    if (!RequireInitialised("ShareLink")) return;
    SharedLink link{contentUrl, title, description, photoUrl};
    OpenDialog(DialogKind::Share, "Share " + contentUrl, [this, link] { shares_.push_back(link); });
}

std::optional<fs::path> LocalSocial::AnswerFile(const std::string& query) const {
    // Without a question mark find gives npos and substr keeps the whole query.
    // "/me/friends?limit=5" becomes "/me/friends", then me_friends.json.
    const std::string path = query.substr(0, query.find('?'));
    // A lone "/" has size 1 and is refused, since it would leave an empty file name.
    if (path.size() < 2 || path[0] != '/' || path.find("..") != std::string::npos) return std::nullopt;
    std::string name;
    for (size_t i = 1; i < path.size(); ++i) {
        if (!IsPathCharacter(path[i])) return std::nullopt;
        name += path[i] == '/' ? '_' : path[i];
    }
    return graphFolder_ / (name + ".json");
}

// Each failure returns an empty body with an error text; success leaves the error empty, which is
// how a handler tells them apart.
GraphResult LocalSocial::Answer(const std::string& query, HttpMethod method) const {
    if (!initialised_) return {"", "the social SDK is not initialised"};
    if (method != HttpMethod::Get) return {"", "only GET queries are answered locally (" + query + ")"};
    const auto file = AnswerFile(query);
    if (!file) return {"", "not a graph query path: \"" + query + "\""};
    std::ifstream in(*file, std::ios::binary);
    if (!in) return {"", "no local answer for " + query + " (" + file->string() + ")"};
    std::ostringstream body;
    body << in.rdbuf();
    return CheckAnswer(body.str(), query, file->string());
}

GraphResult LocalSocial::CheckAnswer(std::string body, const std::string& query, const std::string& source) {
    try {
        // The parse serves as a check: its value is discarded and the original text is returned
        // unchanged.
        [[maybe_unused]] const auto parsed = engine::JsonReader::Parse(body, source);
    } catch (const engine::FileError& e) {
        return {"", "malformed answer to " + query + " in " + e.what()};
    }
    return {std::move(body), ""};
}

void LocalSocial::API(const std::string& query, HttpMethod method, GraphHandler handler) {
    ++calls_;
    // The answer is worked out now, so the initialised state and graph folder at the time of the
    // call decide it, not those when the handler runs.
    GraphResult result = Answer(query, method);
    if (!handler) return;
    runtime_.GetSubsystem<SdkDispatcher>().Post([handler = std::move(handler), result] { handler(result); });
}

}  // namespace sdk
