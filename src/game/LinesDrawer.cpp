/*
 * Turns a pointer stroke into one physical line and then sets the level in motion. A press during
 * play creates a line from the template, every frame offers it the pointer position, and the
 * release either discards it or hands it to physics. currentLine is the state that links these
 * steps: while it is set a stroke is in progress. After a successful line the component disables
 * itself, so Update runs no second stroke.
 */
#include "src/game/LinesDrawer.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "src/feedback/AudioManager.h"
#include "src/game/GameManager.h"
#include "src/game/PlayerAutoMove.h"
#include "src/game/SceneRefs.h"
#include "src/props/EnableConstantForce2D.h"
#include "src/ui/UIManager.h"

LD_COMPONENT(LinesDrawer) {
    t.Field("linePrefab", &LinesDrawer::linePrefab);
    t.Field("cantDrawOverLayer", &LinesDrawer::cantDrawOverLayer);
    t.Field("cantDrawOverLayerIndex", &LinesDrawer::cantDrawOverLayerIndex);
    t.Field("lineColor", &LinesDrawer::lineColor);
    t.Field("linePointsMinDistance", &LinesDrawer::linePointsMinDistance);
    t.Field("lineWidth", &LinesDrawer::lineWidth);
    t.Field("currentLine", &LinesDrawer::currentLine);
    t.Field("cam", &LinesDrawer::cam);
    t.Field("canDraw", &LinesDrawer::canDraw);
}

void LinesDrawer::Start() {
    cam = engine::Camera::main();
    if (!cam) engine::Debug::LogError("LinesDrawer: no main camera; no line can be drawn", this);
    // A negative index means the layer does not exist; EndLine then leaves the line's layer
    // unchanged.
    cantDrawOverLayerIndex = engine::LayerMask::NameToLayer("CantDrawOver");
    if (cantDrawOverLayerIndex < 0)
        engine::Debug::LogWarning("LinesDrawer: the project has no layer \"CantDrawOver\"; finished lines keep theirs",
                                  this);
}

bool LinesDrawer::PressDrawsHere() const {
    const engine::Vector3 p = engine::Input::mousePosition();
    const engine::Vector2 point(p.x, p.y);
    // A press on a button belongs to the button, even when it slides off it.
    if (engine::Runtime::Current().GetSubsystem<engine::UISystem>().ControlAt(point)) return false;
    // A press in the bars of a letterboxed screen is outside the level.
    const engine::Camera* camera = cam.get();
    const engine::Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    // With a viewport covering x from 100 to 700 on a screen 800 wide, a press at x = 50 is on the
    // screen but in a bar, so it is refused. Without a camera there is no viewport to test and the
    // press passes.
    return !camera || !screen.Contains(point) || camera->pixelRect().Contains(point);
}

void LinesDrawer::Update() {
    GameManager* game = GameManager::instance.get();
    // The order of the three steps matters. A new line receives its first point in the frame of
    // the press, and the release frame still offers its point before EndLine counts them.
    if (engine::Input::GetMouseButtonDown(0) && game && game->isInGame && PressDrawsHere()) BeginLine();
    if (currentLine) Draw();
    if (engine::Input::GetMouseButtonUp(0)) EndLine();
}

void LinesDrawer::BeginLine() {
    // The instance is used unchecked here because Update has just tested it; any other caller
    // would have to do the same.
    if (engine::GameObject* hint = GameManager::instance->LvlHint.get()) hint->SetActive(false);
    engine::GameObject* prefab = Required(LD_FIELD(*this, linePrefab));
    if (!prefab) return;
    engine::GameObject* copy = engine::Instantiate(*prefab, &transform());
    Line* line = copy->GetComponent<Line>();
    if (!line) {
        engine::Debug::LogError("LinesDrawer: linePrefab has no Line component", this);
        engine::Destroy(copy);
        return;
    }
    currentLine = line;
    // These settings come before the first Draw: the body must not fall while it is being drawn,
    // and the width decides the radius of the circles that AddPoint creates.
    line->UsePhysics(false);
    line->SetLineColor(lineColor);
    line->SetPointsMinDistance(linePointsMinDistance);
    line->SetLineWidth(lineWidth);
}

void LinesDrawer::Draw() {
    engine::Camera* camera = cam.get();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint(engine::Input::mousePosition());
    const engine::Vector2 point(world.x, world.y);
    // A zero-length cast is an overlap test of the pen's footprint.
    if (engine::Physics2D::CircleCast(point, lineWidth / 3.0f, engine::Vector2(0.0f), 1.0f, cantDrawOverLayer)) return;
    // Reached only when the pen's circle, a third of the line width in radius (0.1 for a width of
    // 0.3), overlaps nothing in the mask. Refused positions are skipped without ending the stroke,
    // so the next accepted point joins straight to the last one.
    currentLine->AddPoint(point);
}

namespace {

// The level's constant-force starter: the first one found starts its force.
void StartConstantForces() {
    for (engine::GameObject* go : engine::AllGameObjects())
        if (EnableConstantForce2D* starter = go->GetComponent<EnableConstantForce2D>()) {
            starter->cfEnable();
            return;
        }
}

}  // namespace

void LinesDrawer::EndLine() {
    Line* line = currentLine.get();
    if (!line) return;
    // A click or a very short stroke has no segment to act as a body. It is thrown away and the
    // component stays enabled, so the player can try again.
    if (line->pointsCount < 2) {
        engine::Destroy(&line->gameObject());
        currentLine.Reset();
        if (AudioManager* audio = AudioManager::instance.get()) audio->Stop("Draw");
        return;
    }
    if (UIManager* ui = UIManager::instance.get())
        if (engine::GameObject* skip = ui->skipButton.get(); skip && skip->activeSelf()) skip->SetActive(false);
    canDraw = true;
    // The layer changes only once drawing is over. If the mask includes it, the line's own
    // colliders would refuse its next points.
    if (cantDrawOverLayerIndex >= 0) line->gameObject().layer = cantDrawOverLayerIndex;
    line->UsePhysics(true);
    currentLine.Reset();
    StartConstantForces();
    if (PlayerAutoMove* car = engine::FindObjectOfType<PlayerAutoMove>()) car->AMEnable();
    // Ends Update for this component, which keeps the level to one finished line.
    SetEnabled(false);
    if (AudioManager* audio = AudioManager::instance.get()) audio->Stop("Draw");
}
