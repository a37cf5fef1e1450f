/*
 * Gathers the interface's reflected types into DefineUITypes and registers them together with
 * those of rendering and input.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/InputTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventBinding.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SceneSwitcher.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The names are those described by LD_COMPONENT, LD_RECORD and LD_ENUM, such as Toggle, ColorBlock
// and TextAnchor. ButtonClickedEvent and ToggleEvent are aliases of UIEvent, listed by alias
// because each has its own record.
LD_DEFINE_TYPES(DefineUITypes,
    Button, RenderMode, Canvas, ScaleMode, ScreenMatchMode, CanvasScaler, EventBinding, Graphic, Image,
    InputContentType, InputFieldEvent, InputField, RawImage, RectTransform, ColorBlock, SelectableTransition,
    Selectable, TextAnchor, HorizontalWrapMode, Text, Toggle, ToggleGroup, ButtonClickedEvent, ToggleEvent,
    SceneSwitcher);

// The render and input types go in before the interface's, whose fields use types from those
// libraries, such as SceneSwitcher's key.
void RegisterUITypes(TypeRegistry& registry) {
    RegisterRenderTypes(registry);
    RegisterInputTypes(registry);
    DefineUITypes(registry);
}

}  // namespace engine
