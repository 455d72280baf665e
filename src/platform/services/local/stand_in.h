#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "platform/events/event.h"

namespace lumora {

// The base of the local stand-ins for outside services. A test chooses how they take a call, which
// is named like the method:
//
//   Local<LocalFacebook>().conductOf["LogIn"] = StandIn::Conduct::Cancel;
class StandIn : public Object {
 public:
  enum class Conduct { Answer, Fail, Cancel, StaySilent, RefuseToStart };

  Conduct conduct = Conduct::Answer;
  std::map<std::string, Conduct, std::less<>> conductOf;  // In place of `conduct`.
  // With the name of each call and the gist of its arguments.
  Event<std::string_view, std::string_view> onCall;

 protected:
  // Announces a call and tells how to take it. Throws for `RefuseToStart`.
  Conduct Begin(std::string_view call, std::string_view detail = {});
  // The same, and then runs `answer` in the next frame unless it is to stay silent.
  void AnswerLater(std::string_view call, std::string_view detail,
                   std::function<void(Conduct)> answer);

  // Digits that are the same for one data folder and one `purpose`.
  static std::string StableId(std::string_view purpose);
};

}  // namespace lumora
