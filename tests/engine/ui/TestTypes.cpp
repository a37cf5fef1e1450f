/*
 * Registers the engine's UI types and then the two test components, so that fixture scenes can
 * name them.
 */
#include "tests/support/TestTypes.h"

#include "engine/core/Reflection.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/UITypes.h"
#include "tests/engine/ui/UIProbe.h"

LD_DEFINE_TYPES(DefineTestTypes, ui_test::UIProbe, ui_test::GuiWriter);

void RegisterTestTypes(engine::TypeRegistry& registry) {
    engine::RegisterUITypes(registry);
    DefineTestTypes(registry);
}
