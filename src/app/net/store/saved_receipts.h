#pragma once

#include <string>
#include <vector>

// The receipts on which the server has given no verdict yet. Each has a file of its own, so that
// clearing the preferences does not lose what was paid for. Changes are on disk when they return.
namespace lumora::SavedReceipts {

std::vector<std::string> All();
// False, and logged, when the disk fails.
bool Add(const std::string& receipt);
void Remove(const std::string& receipt);

}  // namespace lumora::SavedReceipts
