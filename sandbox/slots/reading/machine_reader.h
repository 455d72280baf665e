#pragma once

#include "sandbox/slots/machine.h"
#include "sandbox/slots/reading/source.h"

namespace lumora::sandbox {

// Reels, symbols and strips come from the game's data asset, the rest from its rounds file.
Machine ReadMachine(const Source& asset, const Source& file);

// These fail, at `place`, for a symbol that the machine does not have.
int ReadSymbol(const Machine& machine, std::string_view word, const Source& place);
SymbolSet ReadSymbols(const Machine& machine, std::string_view words, const Source& place);

}  // namespace lumora::sandbox
