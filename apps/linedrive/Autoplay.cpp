#include "apps/linedrive/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <ostream>

#include "apps/linedrive/AppOptions.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/LevelWinTrigger.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "src/ui/UIManager.h"

namespace linedrive {

namespace {

// A line that the drawer has not taken this long after the stroke ended
// never will be.
constexpr float kRefusedLineDelay = 1.0f;
// The lines of the losing strategies, in world units: a dot long enough to
// make a line of two points; a flat line clear of the car (half its length
// is 0.95) and of the ground, whose top is kSpawnHeight below the spawn.
constexpr float kDotLength = 0.3f;
constexpr float kSpawnHeight = 0.45f;
constexpr float kFlatLift = 0.15f;
constexpr float kFlatFrom = 1.1f;
constexpr float kFlatLength = 1.5f;
// The band of the view random lines are drawn in, in viewport heights: clear
// of the HUD's buttons at the top.
constexpr float kRandomBottom = 0.1f;
constexpr float kRandomTop = 0.75f;
// An x2 offer still shown this long after its tap, with nothing over it, has
// granted nothing: a rewarded video covers it at once, and its reward hides
// it the frame after the video closes.
constexpr float kOfferSettle = 0.5f;
// Columns of the surface lines are laid on (LevelArea::surface).
constexpr int kSurfaceColumns = 96;
// Rays down through the car go on below it in steps this long.
constexpr float kCarStep = 0.05f;
constexpr int kCarSteps = 60;

// The first button under `panel` whose click calls `method` by name: the
// scene decides which control serves which operation, so autoplay finds it
// by its binding, as a person finds it by its look.
engine::Button* ButtonCalling(const engine::Ref<engine::GameObject>& panel, const std::string& method) {
    const engine::GameObject* root = panel.get();
    if (!root) return nullptr;
    for (engine::Button* button : root->GetComponentsInChildren<engine::Button>(true))
        for (const engine::EventBinding& call : button->onClick.calls)
            if (call.method == method) return button;
    return nullptr;
}

bool Shown(const engine::Ref<engine::GameObject>& panel) { return panel && panel->activeInHierarchy(); }

// Evenly spaced points along a polyline, `step` apart, both ends included.
std::vector<engine::Vector2> Resample(const std::vector<engine::Vector2>& line, float step) {
    std::vector<engine::Vector2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    float carried = 0;  // distance walked since the last sample
    for (size_t i = 1; i < line.size(); ++i) {
        const engine::Vector2 a = line[i - 1], b = line[i];
        const float length = glm::distance(a, b);
        float at = step - carried;
        for (; at < length; at += step) out.push_back(a + (b - a) * (at / length));
        carried = length - (at - step);
    }
    if (glm::distance(out.back(), line.back()) > 1e-3f) out.push_back(line.back());
    return out;
}

}  // namespace

Autoplay::Options Autoplay::Options::From(const AppOptions& app) {
    Options o;
    o.attempts = app.autoplayLevels;
    o.frameTime = app.dt;
    o.takeX2 = app.autoplayX2;
    if (app.autoplayStrategy == "none") o.strategy = Strategy::None;
    else if (app.autoplayStrategy == "flat") o.strategy = Strategy::Flat;
    else if (app.autoplayStrategy == "random") o.strategy = Strategy::Random;
    o.seed = app.seed;
    return o;
}

Autoplay::Autoplay(engine::Runtime& runtime, Options options, std::ostream& report)
    : runtime_(runtime), options_(options), report_(report), random_(options.seed) {
    // Frame times far from a finger's sampling would make strokes of a few
    // points; keep at least one point every 1/30 s of a finger's motion.
    options_.frameTime = std::clamp(options_.frameTime, 1e-3f, 1.0f / 30.0f);
}

Autoplay::~Autoplay() = default;

float Autoplay::Now() const { return engine::Time::time(); }

void Autoplay::BeforeFrame() {
    switch (phase_) {
        case Phase::WaitLevel: WaitLevel(); break;
        case Phase::TapPlay: TapPlay(); break;
        case Phase::WaitInGame: WaitInGame(); break;
        case Phase::DrawLine: DrawLine(); break;
        case Phase::WaitOutcome: WaitOutcome(); break;
        case Phase::TapNext: TapNext(); break;
        case Phase::WaitReload: WaitReload(); break;
        case Phase::Done: break;
    }
}

void Autoplay::Enter(Phase phase) {
    phase_ = phase;
    phaseSince_ = Now();
}

void Autoplay::WaitLevel() {
    // A level is shown once a game scene's first frame has run (its
    // components have started: the balance of a first run is stored).
    GameManager* game = GameManager::instance.get();
    const bool ready = game && LevelManager::instance && UIManager::instance && pending_.get() == game &&
                       engine::Time::frameCount() > pendingFrame_ && Shown(UIManager::instance->MainMenuPanel);
    if (game && pending_.get() != game) {
        pending_ = game;
        pendingFrame_ = engine::Time::frameCount();
        shownAt_ = Now();
    }
    if (!ready) {
        if (Now() - phaseSince_ > options_.startLimit) Fail("no level was shown within the time allowed");
        return;
    }
    if (reportPending_) Report(GameManager::Coins);
    const LevelManager& levels = *LevelManager::instance;
    if (attempts_ == 0) attempts_ = options_.attempts > 0 ? options_.attempts : static_cast<int>(levels.Levels.size());
    if (played_ >= attempts_) {
        Enter(Phase::Done);
        return;
    }
    game_ = game;
    levelNumber_ = LevelManager::levelIndex + 1;
    if (options_.level > 0 && levelNumber_ != options_.level) {
        // The store's level was out of the catalogue and the game fell back.
        noSuchLevel_ = true;
        return Fail("there is no level " + std::to_string(options_.level) + " (the catalogue has " +
                    std::to_string(levels.Levels.size()) + ")");
    }
    progress_ = 0;
    coinsBefore_ = GameManager::Coins;
    x2Tapped_ = x2Settled_ = false;
    Enter(Phase::TapPlay);
}

void Autoplay::TapPlay() {
    // A recorded attempt is tapped at its own moment (the tap lands on the
    // frame after it is queued).
    if (options_.strategy == Strategy::Given && options_.line && options_.line->play &&
        Now() + options_.frameTime < shownAt_ + *options_.line->play - 1e-4f)
        return;
    engine::Button* play = ButtonCalling(UIManager::instance->MainMenuPanel, "TaptoPlay");
    if (!play) {
        Fail("the main menu has no tap-to-play control");
        return;
    }
    if (!InputBusy() && TapButton(*play)) {
        tappedAt_ = Now();
        Enter(Phase::WaitInGame);
    } else if (Now() - phaseSince_ > options_.startLimit) {
        Fail("the tap-to-play control could not be reached");
    }
}

void Autoplay::WaitInGame() {
    if (!game_) return Fail("the level was left before play began");
    if (InputBusy()) return;
    if (game_->isInGame) Enter(Phase::DrawLine);
    else if (Now() - phaseSince_ > options_.startLimit) Fail("tapping play did not start the level");
}

void Autoplay::DrawLine() {
    if (options_.strategy == Strategy::Given) {
        if (!options_.line && options_.makeLine) options_.line = options_.makeLine(Area());
        if (!options_.line) return Fail("no line was given");
        const Replay& given = *options_.line;
        // A recorded stroke began this long after the level was shown; the
        // press comes on the frame after the script is installed.
        if (given.start && Now() + options_.frameTime < shownAt_ + *given.start - 1e-4f) return;
        StrokeTimed(given);
        Enter(Phase::WaitOutcome);
        return;
    }
    const std::vector<engine::Vector2> line = LineForLevel();
    if (line.size() < 2) return Fail("level " + std::to_string(levelNumber_) + " has no line to draw");
    Stroke(line);
    Enter(Phase::WaitOutcome);
}

void Autoplay::WaitOutcome() {
    if (!game_) return Fail("the level was left before its outcome");
    TrackProgress();
    if (game_->LevelWon || game_->levelLost) {
        outcomeWon_ = game_->LevelWon;
        outcomeAfter_ = Now() - tappedAt_;
        if (outcomeWon_) progress_ = 1;
        if (options_.untilOutcome) {
            Report(GameManager::Coins);
            Enter(Phase::Done);
            return;
        }
        // After a loss the level restarts by itself (the fade to black).
        Enter(outcomeWon_ ? Phase::TapNext : Phase::WaitReload);
        return;
    }
    if (InputBusy()) return;
    const LinesDrawer* drawer = game_->linesDrawer.get();
    const bool refused = drawer && drawer->isActiveAndEnabled() && Now() - phaseSince_ > kRefusedLineDelay;
    if (refused || Now() - tappedAt_ > options_.attemptLimit) {
        // Neither won nor lost: give the attempt up as lost and restart.
        outcomeWon_ = false;
        outcomeAfter_ = Now() - tappedAt_;
        if (options_.untilOutcome) {
            Report(GameManager::Coins);
            Enter(Phase::Done);
            return;
        }
        engine::Button* restart = ButtonCalling(UIManager::instance->INGamePanel, "RestartLevelButton");
        if (!restart || !TapButton(*restart)) return Fail("the level cannot be restarted from the HUD");
        Enter(Phase::WaitReload);
    }
}

void Autoplay::TapNext() {
    if (!game_) return Fail("the level was left before the next-level button");
    UIManager& ui = *UIManager::instance;
    if (options_.takeX2 && !x2Settled_) return TakeX2Offer(ui);
    engine::Button* next = Shown(ui.LevelWinPanel) ? ButtonCalling(ui.LevelWinPanel, "NextLevelButton") : nullptr;
    // The button is covered while an interstitial shows; it is taken once the
    // interstitial has gone.
    if (next && next->IsInteractable() && !InputBusy() && TapButton(*next)) Enter(Phase::WaitReload);
    else if (Now() - phaseSince_ > options_.startLimit) Fail("the next-level button could not be reached");
}

// The offer is taken after the win's interstitial attempt, once nothing
// covers it. A granted reward hides it and pays the doubled reward with the
// coin flight that loads the next level; an offer that grants nothing (no
// advertisement, no network) stays shown with nothing over it.
void Autoplay::TakeX2Offer(UIManager& ui) {
    engine::Button* x2 = ui.x2Button.get();
    const bool offered = x2 && x2->gameObject().activeInHierarchy();
    if (!x2Tapped_) {
        if (!Shown(ui.LevelWinPanel)) {
            if (Now() - phaseSince_ > options_.startLimit) Fail("the win panel did not show");
        } else if (!offered) {
            x2Settled_ = true;
        } else if (!game_->IsInvoking("Ad") && !InputBusy() && TapButton(*x2)) {
            x2Tapped_ = true;
            x2QuietSince_ = Now();
        } else if (Now() - phaseSince_ > options_.startLimit) {
            Fail("the x2 offer could not be reached");
        }
        return;
    }
    if (!offered) return Enter(Phase::WaitReload);
    if (InputBusy() || !TapPoint(*x2)) x2QuietSince_ = Now();
    else if (Now() - x2QuietSince_ >= kOfferSettle) x2Settled_ = true;
    if (!x2Settled_ && Now() - phaseSince_ > options_.startLimit) Fail("the x2 offer did not come to an end");
}

void Autoplay::WaitReload() {
    if (game_) {
        if (Now() - phaseSince_ > options_.startLimit) Fail("the level did not move on");
        return;
    }
    reportPending_ = true;
    Enter(Phase::WaitLevel);
}

void Autoplay::Report(int coinsAfter) {
    reportPending_ = false;
    ++played_;
    (outcomeWon_ ? won_ : lost_) += 1;
    char line[160];
    std::snprintf(line, sizeof line, "level %d: %s after %.1f s, coins %d -> %d", levelNumber_,
                  outcomeWon_ ? "won" : "lost", static_cast<double>(outcomeAfter_), coinsBefore_, coinsAfter);
    report_ << line << std::endl;
}

void Autoplay::Fail(const std::string& why) {
    engine::Debug::LogError("autoplay: " + why);
    failed_ = true;
    Enter(Phase::Done);
}

std::vector<engine::Vector2> Autoplay::LineForLevel() {
    std::vector<engine::Vector2> line;
    const LevelManager* levels = LevelManager::instance.get();
    const LevelData* level = levels ? levels->currentLevel.get() : nullptr;
    switch (options_.strategy) {
        case Strategy::Hint: {
            const engine::GameObject* hint = level ? level->HintSprite.get() : nullptr;
            const engine::LineRenderer* path =
                hint ? hint->GetComponentInChildren<engine::LineRenderer>(true) : nullptr;
            if (path)
                for (const engine::Vector3& p : path->WorldPositions()) line.emplace_back(p.x, p.y);
            break;
        }
        case Strategy::None: {
            // Two points in the sky, a third of the way across and a quarter
            // down the view: clear of the HUD's buttons and of the road.
            const engine::Camera* camera = engine::Camera::main();
            if (!camera) break;
            const engine::Vector3 at = camera->ViewportToWorldPoint(engine::Vector3(0.3f, 0.75f, 0.0f));
            line = {{at.x, at.y}, {at.x + kDotLength, at.y}};
            break;
        }
        case Strategy::Flat: {
            // The spawn point is the car's body centre, 0.45 above the ground;
            // the line lies on the ground from just past the car's nose.
            const engine::GameObject* spawn = level ? level->playerSpawnPoint.get() : nullptr;
            if (!spawn) break;
            const engine::Vector3 s = spawn->transform().position();
            const float y = s.y - kSpawnHeight + kFlatLift;
            line = {{s.x + kFlatFrom, y}, {s.x + kFlatFrom + kFlatLength, y}};
            break;
        }
        case Strategy::Given: break;
        case Strategy::Random: line = RandomLine(); break;
    }
    return line;
}

// Two to six points anywhere in the view's band below the HUD and above its
// bottom edge: lines across the road, into props, over the car, or too short
// to be taken, as a careless finger draws them.
std::vector<engine::Vector2> Autoplay::RandomLine() {
    std::vector<engine::Vector2> line;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return line;
    std::uniform_int_distribution<int> count(2, 6);
    std::uniform_real_distribution<float> across(0.1f, 0.9f), up(kRandomBottom, kRandomTop);
    for (int n = count(random_); n > 0; --n) {
        const engine::Vector3 at = camera->ViewportToWorldPoint(engine::Vector3(across(random_), up(random_), 0.0f));
        line.emplace_back(at.x, at.y);
    }
    return line;
}

std::optional<engine::Vector2> Autoplay::TapPoint(engine::Button& button) const {
    auto* rect = button.GetComponent<engine::RectTransform>();
    auto* ui = runtime_.FindSubsystem<engine::UISystem>();
    if (!rect || !ui || !button.IsInteractable()) return std::nullopt;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 centre((corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f);
    if (ui->ControlAt(centre) != &button) return std::nullopt;
    return centre;
}

bool Autoplay::TapButton(engine::Button& button) {
    const std::optional<engine::Vector2> centre = TapPoint(button);
    if (!centre) return false;
    engine::ScriptedInput tap;
    tap.AddPointerDown(0, centre->x, centre->y).AddPointerUp(1);
    runtime_.GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(std::move(tap)));
    return true;
}

void Autoplay::Stroke(const std::vector<engine::Vector2>& worldPoints) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return Fail("the game scene has no main camera");
    std::vector<engine::Vector2> screen;
    for (const engine::Vector2& p : worldPoints) {
        const engine::Vector3 s = camera->WorldToScreenPoint(engine::Vector3(p, 0.0f));
        screen.emplace_back(s.x, s.y);
    }
    const float perFrame = options_.fingerSpeed * static_cast<float>(engine::Screen::height()) * options_.frameTime;
    engine::ScriptedInput script;
    script.AddStroke(0, Resample(screen, std::max(1.0f, perFrame)), 1);
    runtime_.GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(std::move(script)));
}

void Autoplay::StrokeTimed(const Replay& line) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return Fail("the game scene has no main camera");
    const auto frameOf = [&](float t) { return static_cast<uint64_t>(std::lround(t / options_.frameTime)); };
    engine::ScriptedInput script;
    uint64_t last = 0;
    for (size_t i = 0; i < line.points.size(); ++i) {
        const engine::Vector3 s = camera->WorldToScreenPoint(engine::Vector3(line.points[i].at, 0.0f));
        last = std::max(last, frameOf(line.points[i].t));
        if (i == 0) script.AddPointerDown(last, s.x, s.y);
        else script.AddPointerMove(last, s.x, s.y);
    }
    script.AddPointerUp(std::max(last + 1, frameOf(line.release)));
    runtime_.GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(std::move(script)));
}

// How far the car has come along the road: its x from the spawn towards the
// finish, the measure the solver refines near-misses by.
void Autoplay::TrackProgress() {
    const LevelManager* levels = LevelManager::instance.get();
    const LevelData* level = levels ? levels->currentLevel.get() : nullptr;
    const PlayerAutoMove* car = game_ ? game_->playerMove.get() : nullptr;
    const engine::GameObject* spawn = level ? level->playerSpawnPoint.get() : nullptr;
    const LevelWinTrigger* finish = FinishOf(level);
    if (!car || !spawn || !finish) return;
    const float from = spawn->transform().position().x, to = finish->transform().position().x;
    if (std::fabs(to - from) < 1e-3f) return;
    const float at = (car->transform().position().x - from) / (to - from);
    progress_ = std::max(progress_, std::clamp(at, 0.0f, 1.0f));
}

const LevelWinTrigger* Autoplay::FinishOf(const LevelData* level) {
    if (!level) return nullptr;
    if (finishOf_.get() != level || !finish_) {
        finishOf_ = level;
        finish_ = level->GetComponentInChildren<LevelWinTrigger>(true);
    }
    return finish_.get();
}

LevelArea Autoplay::Area() const {
    LevelArea area;
    const LevelManager* levels = LevelManager::instance.get();
    const LevelData* level = levels ? levels->currentLevel.get() : nullptr;
    const engine::GameObject* spawn = level ? level->playerSpawnPoint.get() : nullptr;
    const LevelWinTrigger* finish = level ? level->GetComponentInChildren<LevelWinTrigger>(true) : nullptr;
    if (spawn) area.spawn = engine::Vector2(spawn->transform().position());
    if (finish) area.finish = engine::Vector2(finish->transform().position());
    if (const engine::Camera* camera = engine::Camera::main()) {
        // Clear of the screen's edges and of the HUD's buttons along the top.
        area.low = engine::Vector2(camera->ViewportToWorldPoint(engine::Vector3(0.03f, 0.05f, 0.0f)));
        area.high = engine::Vector2(camera->ViewportToWorldPoint(engine::Vector3(0.97f, 0.8f, 0.0f)));
        area.surface = Surface(area);
    }
    return area;
}

// Straight down in columns across the area: the first solid thing that is
// not the car (which shares the ground's layer). Triggers (pickups, the
// finish, zones) hold nothing up.
std::vector<float> Autoplay::Surface(const LevelArea& area) const {
    const PlayerAutoMove* car = game_ ? game_->playerMove.get() : nullptr;
    const engine::GameObject* carObject = car ? &car->gameObject() : nullptr;
    const bool triggers = engine::Physics2D::queriesHitTriggers();
    engine::Physics2D::SetQueriesHitTriggers(false);
    engine::Physics2D::SyncTransforms();
    std::vector<float> surface(kSurfaceColumns, area.low.y);
    for (int i = 0; i < kSurfaceColumns; ++i) {
        const float x = area.low.x + (area.high.x - area.low.x) * (static_cast<float>(i) + 0.5f) / kSurfaceColumns;
        float from = area.high.y;
        // Through the car in small steps: a ray that starts inside it stops at once.
        for (int step = 0; step < kCarSteps && from > area.low.y; ++step) {
            const auto hit = engine::Physics2D::Raycast({x, from}, {0, -1}, from - area.low.y);
            if (!hit) break;
            if (&hit.collider->gameObject() != carObject) {
                surface[static_cast<size_t>(i)] = hit.point.y;
                break;
            }
            from = hit.point.y - kCarStep;
        }
    }
    engine::Physics2D::SetQueriesHitTriggers(triggers);
    return surface;
}

bool Autoplay::InputBusy() const {
    const auto& input = runtime_.GetSubsystem<engine::InputSystem>();
    return input.source() && !input.SourceFinished();
}

}  // namespace linedrive
