/*
 * Shows an instruction shortly after each enabling.
 */
#include "game/story/GooFF.h"

#include "engine/core/Fields.h"
#include "game/story/City_Season_Dealers.h"
#include "game/story/StorySteps.h"

namespace cw {

CW_REGISTER_COMPONENT(GooFF);

void GooFF::OnEnable() { Invoke(&GooFF::Done, 0.5f); }

// Drops a pending call, so disabling within 0.5 s keeps the instruction from appearing.
void GooFF::OnDisable() { CancelInvoke(&GooFF::Done); }

void GooFF::Done() { story::Show(TheInstructions); }

void GooFF::VisitFields(FieldVisitor& v) { CW_FIELD(v, TheInstructions); }

}  // namespace cw
