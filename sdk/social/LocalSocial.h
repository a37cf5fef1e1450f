#pragma once
// The social SDK of desktop runs. Start-up completes on the next frame (or
// fails, when steered to); login and link sharing open a short dialog that
// hides the game (the hide handler hears false, then true when it closes);
// graph queries are answered from local JSON files, one per query path
// ("/me/friends" -> me_friends.json in the graph folder). A missing, unreadable
// or malformed answer reaches the query's handler as an error, never as a
// crash. Everything reaches the game on the main thread, on a later frame.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "sdk/interfaces/SocialSdk.h"

namespace engine {
class Runtime;
}

namespace sdk {

class LocalSocial final : public engine::Subsystem, public SocialSdk {
public:
    static constexpr double kDialogSeconds = 1.0;

    enum class DialogKind { Login, Share };
    // What a renderer draws while a dialog is up.
    struct Dialog {
        DialogKind kind;
        std::string text;
    };
    struct SharedLink {
        std::string contentUrl, title, description, photoUrl;
    };

    explicit LocalSocial(engine::Runtime& runtime);
    static LocalSocial& Current();

    // SocialSdk
    bool IsInitialized() override;
    void Init(InitHandler onInitComplete, HideHandler onHideUnity) override;
    void ActivateApp() override;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions) override;
    void LogOut() override;
    void ShareLink(const std::string& contentUrl, const std::string& title, const std::string& description,
                   const std::string& photoUrl) override;
    void API(const std::string& query, HttpMethod method, GraphHandler handler) override;

    // Steering.
    void SetInitFails(bool fails) { initFails_ = fails; }
    // Folder of the local graph answers; default: sdk/social/graph of the source tree.
    void SetGraphFolder(std::filesystem::path folder) { graphFolder_ = std::move(folder); }
    const std::filesystem::path& graphFolder() const { return graphFolder_; }
    // The file answering `query`, or nothing for a query that names no file.
    std::optional<std::filesystem::path> AnswerFile(const std::string& query) const;
    // The answer to `query` read from `source`: the body when it is JSON within
    // JsonReader's limits, else an error naming the source and what was wrong.
    static GraphResult CheckAnswer(std::string body, const std::string& query, const std::string& source);

    // State, for a renderer and checks.
    int calls() const { return calls_; }
    int activations() const { return activations_; }
    bool loggedIn() const { return loggedIn_; }
    const std::vector<std::string>& permissions() const { return permissions_; }
    const std::vector<SharedLink>& shares() const { return shares_; }
    const std::optional<Dialog>& dialog() const { return dialog_; }

private:
    bool RequireInitialised(const char* operation);
    void OpenDialog(DialogKind kind, std::string text, std::function<void()> onClose);
    GraphResult Answer(const std::string& query, HttpMethod method) const;

    engine::Runtime& runtime_;
    std::filesystem::path graphFolder_;
    bool initialised_ = false;
    bool initFails_ = false;
    bool loggedIn_ = false;
    int calls_ = 0;
    int activations_ = 0;
    HideHandler hide_;
    std::vector<std::string> permissions_;
    std::vector<SharedLink> shares_;
    std::optional<Dialog> dialog_;
};

}  // namespace sdk
