/*
 * Gathers the component types of the game in one place and enters them in the type registry.
 * LD_DEFINE_TYPES produces DefineGameTypes from the type list, and RegisterGameTypes calls it
 * after the registration functions of the engine libraries and the ads hub. The long include list
 * is there because the type list names each class directly.
 */
#include "src/game/GameTypes.h"

#include "engine/audio/AudioTypes.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UITypes.h"
#include "src/ads/AdsHubTypes.h"
#include "src/ads/gateway/Ads.h"
#include "src/ads/gateway/Banner_Ad.h"
#include "src/camera/CamAspectRatioFit.h"
#include "src/camera/CameraAnchor.h"
#include "src/camera/CameraFitDemo.h"
#include "src/camera/CameraSizeHandler.h"
#include "src/camera/LetterBoxer.h"
#include "src/camera/ViewportHandler.h"
#include "src/camera/cameraZoomController.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Sounds.h"
#include "src/feedback/Vibration.h"
#include "src/game/GameManager.h"
#include "src/game/GameStart.h"
#include "src/game/LFin.h"
#include "src/game/LevelData.h"
#include "src/game/LevelManager.h"
#include "src/game/LevelWinTrigger.h"
#include "src/game/Lfail.h"
#include "src/game/Line.h"
#include "src/game/LinesDrawer.h"
#include "src/game/PlayerAutoMove.h"
#include "src/props/BlueRaward.h"
#include "src/props/EOS.h"
#include "src/props/EnableConstantForce2D.h"
#include "src/props/EnableOnStart.h"
#include "src/props/FlickeringLight.h"
#include "src/props/Girl.h"
#include "src/props/GirlCH.h"
#include "src/props/HeadTrigger.h"
#include "src/props/Helicopter.h"
#include "src/props/LayoutCursor.h"
#include "src/props/LossHazard.h"
#include "src/props/Obstacles.h"
#include "src/props/OutOfBounds.h"
#include "src/props/PingPongMove.h"
#include "src/props/RainTrigger.h"
#include "src/props/Release.h"
#include "src/props/RollingBall.h"
#include "src/props/StickManObst.h"
#include "src/props/TNT.h"
#include "src/props/TNTTrigger.h"
#include "src/props/TrackMouse.h"
#include "src/props/TrapDoorObst.h"
#include "src/props/obstD.h"
#include "src/props/x2Reward.h"
#include "src/ui/CheckDiv.h"
#include "src/ui/CoinPanelActivateTween.h"
#include "src/ui/LineIndex.h"
#include "src/ui/ScreenFade.h"
#include "src/ui/ShopIndex.h"
#include "src/ui/ShopIndexBase.h"
#include "src/ui/ShopManager.h"
#include "src/ui/UIManager.h"

// A new component needs its header included above and its name in this list, besides the
// LD_COMPONENT block that describes its fields and methods. Nested enums such as
// Banner_Ad::Banner_Type and LetterBoxer::ReferenceMode stand ahead of the class that encloses
// them; keep that order when adding one.
LD_DEFINE_TYPES(DefineGameTypes, Ads, Banner_Ad::Banner_Type, Banner_Ad::Banner_Position, Banner_Ad, CamAspectRatioFit,
                CameraAnchor::AnchorType, CameraAnchor, CameraFitDemo, CameraSizeHandler, LetterBoxer::ReferenceMode,
                LetterBoxer, ViewportHandler::Constraint, ViewportHandler, cameraZoomController, AudioManager, Sounds,
                Vibration, GameManager, GameStart, LFin, LevelData, LevelManager, LevelWinTrigger, Lfail, Line,
                LinesDrawer, PlayerAutoMove, BlueRaward, EOS, EnableConstantForce2D, EnableOnStart, FlickeringLight,
                Girl, GirlCH, HeadTrigger, Helicopter, LayoutCursor, LossHazard, Obstacles, OutOfBounds, PingPongMove,
                RainTrigger, Release, RollingBall, StickManObst, TNT, TNTTrigger, TrackMouse, TrapDoorObst, obstD,
                x2Reward, CheckDiv, CoinPanelActivateTween, LineIndex, ScreenFade, ShopIndex, ShopIndexBase,
                ShopManager, UIManager);

// The game's own types go last because their fields refer to types of the libraries: GameManager,
// for one, holds references to engine::Toggle from the UI library. A further library whose types
// appear in game fields belongs before DefineGameTypes.
void RegisterGameTypes(engine::TypeRegistry& registry) {
    engine::RegisterPhysics2DTypes(registry);
    engine::RegisterPhysics3DTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterTweenTypes(registry);
    engine::RegisterUITypes(registry);
    RegisterAdsHubTypes(registry);
    DefineGameTypes(registry);
}
