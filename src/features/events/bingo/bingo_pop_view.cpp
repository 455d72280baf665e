/*
 * Returns a reference to the application model's bingo data, not a copy.
 */
#include "features/events/bingo/bingo_pop_view.h"

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"

namespace lumora {

BingoModel& Bingo() { return Lumora::Instance().Model->Bingo; }

}  // namespace lumora
