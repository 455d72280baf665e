/*
 * Connects one shared countdown to a text. Ticks from the listener and calls of `Refresh` meet in
 * `Update`, which shows the time left or handles the end. `m_type` is set only while the label
 * listens, and `Stop` and `Refresh` go by it.
 */
#include "account/common/countdown_label.h"

#include <fmt/format.h>

#include <algorithm>

#include "app/core/lumora.h"
#include "app/core/model/lm_model.h"
#include "platform/templates/binder.h"
#include "platform/ui/text.h"

namespace lumora {
namespace {

constexpr int kMinute = 60;
constexpr int kHour = 60 * kMinute;
constexpr int kDay = 24 * kHour;

RemainTimeChecker& Countdowns() { return *Lumora::Instance().Model->TimeChecker; }

}  // namespace

LUMORA_COMPONENT(CountdownLabel);

void CountdownLabel::Bind(Binder& b) {
  Component::Bind(b);
  b.Field("separator", separator);
  b.Field("dropsDays", dropsDays);
}

void CountdownLabel::Listen(RemainTimeType type, Callback<> onEnd) {
  // Drops the earlier listener while `m_type` still names its countdown.
  Stop();
  m_type = type;
  m_onEnd = std::move(onEnd);
  Countdowns().AddListener(type, {this, [this](const Remaintime& left) { Update(&left); }});
}

void CountdownLabel::Refresh() {
  if (m_type) Update(Countdowns().Get(*m_type).get());
}

void CountdownLabel::Start(RemainTimeType type, int seconds, Callback<> onEnd) {
  Countdowns().Set(type, seconds);
  Listen(type, std::move(onEnd));
  // The listener is first called a second later, so this fills the label at once.
  Refresh();
}

void CountdownLabel::Stop() {
  if (m_type) Countdowns().RemoveListener(*m_type, this);
  m_type.reset();
  m_onEnd = {};
}

void CountdownLabel::Update(const Remaintime* countdown) {
  if (countdown && !countdown->IsComplete) {
    Show(countdown->Second);
    onTick.Raise(countdown->Second);
  } else {
    Show(0);
    m_onEnd();
  }
}

void CountdownLabel::Show(int seconds) { GetNode().Get<Text>()->SetText(Format(seconds)); }

std::string CountdownLabel::Format(int seconds) const {
  // 93789 seconds give "26:03:09", or "02:03:09" with `dropsDays`, which leaves 7389. A negative
  // remainder stays negative and is raised to 0.
  const int shown = std::max(dropsDays ? seconds % kDay : seconds, 0);
  return fmt::format("{0:02}{3}{1:02}{3}{2:02}", shown / kHour, shown % kHour / kMinute,
                     shown % kMinute, separator);
}

}  // namespace lumora
