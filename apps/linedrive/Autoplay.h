#pragma once
// Plays the game by itself the way a person would, through the screens and
// the pointer only: from the stored level it taps play, draws a line with
// the pointer at finger speed, waits for the outcome, then takes the
// next-level button after a win or waits for the restart after a loss.
// With takeX2 a win's x2 offer is taken first (a rewarded video that doubles
// the reward); when it grants nothing, the next-level button follows.
//
// It looks at the game between frames and answers with scripted pointer
// input for the frames that follow, so a run with a fixed frame time and
// seed is the same every time. One line per attempt goes to `report`:
//
//   level 2: won after 4.1 s, coins 120 -> 145
//
// The seconds are game time from the tap on play to the arrival at the
// finish (or to the loss); the coins are the balance when the level was
// shown and once the next scene has loaded (the reward paid).
//
// The level tools (attempt, replay, rate, solve) play one attempt of a given
// line: from a store set to the level, they stop at the outcome when
// `untilOutcome` is set, and read how far the car got along the road.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "apps/linedrive/LineSampler.h"
#include "apps/linedrive/Replay.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Runtime;
}  // namespace engine
class GameManager;
class LevelData;
class LevelWinTrigger;
class UIManager;

namespace linedrive {

struct AppOptions;

class Autoplay {
public:
    // Where the line of an attempt comes from.
    enum class Strategy {
        Hint,    // the level's hint polyline, the level's own solution
        None,    // a dot in the sky, far from the action: the car starts with no useful line
        Flat,    // a short flat line on the ground just ahead of the car at the spawn point
        Random,  // a polyline of a few random points in the view, from the run's seed
        Given,   // `line`, drawn with its own timing
    };

    struct Options {
        int attempts = 0;  // 0: one pass over the level catalogue
        Strategy strategy = Strategy::Hint;
        float fingerSpeed = 0.5f;        // screen heights per second
        float attemptLimit = 60.0f;      // game seconds after the tap before an attempt counts as lost
        float startLimit = 30.0f;        // game seconds to wait for a level, a control or a reload
        float frameTime = 1.0f / 60.0f;  // the run's fixed frame time, which paces the finger
        bool takeX2 = false;             // take the x2 offer of every win
        uint64_t seed = 1;               // of the random lines; the game's own generator is left alone
        std::optional<Replay> line;      // the line of Strategy::Given
        // Without `line`: makes it once the level is shown, from where lines may go.
        std::function<Replay(const LevelArea&)> makeLine;
        int level = 0;              // the level the store was set to (checked); 0: any
        bool untilOutcome = false;  // report and finish at the first outcome, without the reload

        static Options From(const AppOptions& app);
    };

    Autoplay(engine::Runtime& runtime, Options options, std::ostream& report);
    ~Autoplay();
    Autoplay(const Autoplay&) = delete;
    Autoplay& operator=(const Autoplay&) = delete;

    // Looks at the game and queues the input of the coming frames. Call it
    // before every frame.
    void BeforeFrame();
    // Every attempt is done (or the game could not be played on).
    bool Finished() const { return phase_ == Phase::Done; }
    // 0 when every finished attempt was won and the run was not stopped by a
    // failure of the game; 1 otherwise.
    // 2 when the requested level is not in the catalogue.
    int ExitStatus() const { return noSuchLevel_ ? 2 : failed_ || lost_ > 0 ? 1 : 0; }
    int attemptsWon() const { return won_; }
    int attemptsLost() const { return lost_; }
    // The last attempt: game seconds from the tap to its outcome, and the
    // farthest the car got from its spawn towards the finish (0..1; 1 on a win).
    float lastSeconds() const { return outcomeAfter_; }
    float lastProgress() const { return progress_; }
    // The line of Strategy::Given, once drawn.
    const std::optional<Replay>& givenLine() const { return options_.line; }

private:
    enum class Phase { WaitLevel, TapPlay, WaitInGame, DrawLine, WaitOutcome, TapNext, WaitReload, Done };

    void Enter(Phase phase);
    void WaitLevel();
    void TapPlay();
    void WaitInGame();
    void DrawLine();
    void WaitOutcome();
    void TapNext();
    void TakeX2Offer(UIManager& ui);
    void WaitReload();

    // The line of this attempt in world points, by the strategy.
    std::vector<engine::Vector2> LineForLevel();
    std::vector<engine::Vector2> RandomLine();
    // Taps the centre of a button when nothing covers it; false otherwise.
    bool TapButton(engine::Button& button);
    // The centre of a button that would take a tap there, if nothing covers it.
    std::optional<engine::Vector2> TapPoint(engine::Button& button) const;
    void Stroke(const std::vector<engine::Vector2>& worldPoints);
    void StrokeTimed(const Replay& line);
    bool InputBusy() const;
    void TrackProgress();
    const LevelWinTrigger* FinishOf(const LevelData* level);
    // Where lines may go on the level in play: the view below the HUD.
    LevelArea Area() const;
    std::vector<float> Surface(const LevelArea& area) const;
    // Prints the line of the attempt just played.
    void Report(int coinsAfter);
    void Fail(const std::string& why);
    float Now() const;

    engine::Runtime& runtime_;
    Options options_;
    std::ostream& report_;
    std::mt19937_64 random_;

    Phase phase_ = Phase::WaitLevel;
    engine::Ref<GameManager> game_;     // the game scene of the current attempt
    engine::Ref<GameManager> pending_;  // a game scene seen loading, and the frame it was seen
    uint64_t pendingFrame_ = 0;
    bool reportPending_ = false;  // an attempt ended with the last reload
    float phaseSince_ = 0;
    int attempts_ = 0;  // attempts to play, known once the catalogue is seen
    int played_ = 0;
    int won_ = 0;
    int lost_ = 0;
    bool failed_ = false;
    bool noSuchLevel_ = false;
    float shownAt_ = 0;  // when the game scene of the attempt finished loading

    // The attempt being played.
    int levelNumber_ = 0;
    int coinsBefore_ = 0;
    float tappedAt_ = 0;
    float outcomeAfter_ = 0;
    bool outcomeWon_ = false;
    float progress_ = 0;
    // The current level's finish, found once per level rather than by a
    // search of the level every frame.
    engine::Ref<const LevelData> finishOf_;
    engine::Ref<const LevelWinTrigger> finish_;
    bool x2Tapped_ = false;
    bool x2Settled_ = false;  // the x2 offer granted nothing: the next-level button is next
    float x2QuietSince_ = 0;  // since when nothing has covered the x2 offer after its tap
};

}  // namespace linedrive
