#include "game/runner/wall_kinds.h"

#include <cstdio>
#include <cstdlib>

#include "game/core/signal_bus.h"
#include "game/core/signals.h"

namespace {

template <class S, class... Args>
void Emit(Args... args) {
  Core::SignalBus::GetSignal<S>().emit(args...);
}

// "+2 blades", "-1 runner": the change the gate makes, `sign` being +1 for the adding kinds.
// A negative count works the other way, and the label says so.
std::string CountLabel(int sign, int count, const char* one, const char* many) {
  const long long change = static_cast<long long>(sign) * count;
  const long long size = std::llabs(change);
  return (change < 0 ? "-" : "+") + std::to_string(size) + " " + (size == 1 ? one : many);
}

// "Spin x2" for a ratio of 0.5: how many times faster the saws turn.
std::string SpinLabel(float ratio) {
  // A ratio of 0 or less has no speed factor to show; the bare ratio is the honest label.
  const double factor = ratio > 0.0f ? 1.0 / ratio : ratio;
  char text[32];
  std::snprintf(text, sizeof text, "Spin x%.2f", factor);
  std::string label(text);
  while (label.back() == '0') label.pop_back();
  if (label.back() == '.') label.pop_back();
  return label;
}

}  // namespace

// The group adds one runner for the gate whatever its number, so the label shows that one.
std::string AddSawNumWall::LabelText() const {
  return CountLabel(+1, 1, "runner", "runners");
}
void AddSawNumWall::OnWall() {
  Wall::OnWall();
  Emit<AddPlayerSignal>(num);
}

std::string CutSawNumWall::LabelText() const {
  return CountLabel(-1, num, "runner", "runners");
}
void CutSawNumWall::OnWall() {
  Wall::OnWall();
  Emit<CutPlayerSignal>(num);
}

std::string AddBladeNumWall::LabelText() const {
  return CountLabel(+1, num, "blade", "blades");
}
void AddBladeNumWall::OnWall() {
  Wall::OnWall();
  Emit<AddBladeSignal>(num);
}

std::string CutBladeNumWall::LabelText() const {
  return CountLabel(-1, num, "blade", "blades");
}
void CutBladeNumWall::OnWall() {
  Wall::OnWall();
  Emit<CutBladeSignal>(num);
}

std::string AddBladeLengthWall::LabelText() const {
  return CountLabel(+1, num, "length", "length");
}
void AddBladeLengthWall::OnWall() {
  Wall::OnWall();
  Emit<AddBladeLengthSignal>(num);
}

std::string CutBladeLengthWall::LabelText() const {
  return CountLabel(-1, num, "length", "length");
}
void CutBladeLengthWall::OnWall() {
  Wall::OnWall();
  Emit<CutBladeLengthSignal>(num);
}

std::string AddRotateSpeedWall::LabelText() const {
  return SpinLabel(ratio);
}
void AddRotateSpeedWall::OnWall() {
  Wall::OnWall();
  Emit<AddRotateSpeedSignal>(ratio);
}

std::string CutRotateSpeedWall::LabelText() const {
  return SpinLabel(ratio);
}
void CutRotateSpeedWall::OnWall() {
  Wall::OnWall();
  Emit<CutRotateSpeedSignal>(ratio);
}
