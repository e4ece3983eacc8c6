#pragma once

#include <string>

#include "game/runner/wall.h"

// The gates that change the runner group by a count (`num`) or a spin factor (`ratio`). Each
// runs the base effect, then emits its own signal; the player group does the rest.

// Adds one runner; `num` goes out with the signal, but the group adds one whatever it is.
class AddSawNumWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// Removes runners.
class CutSawNumWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// Adds blades to every saw.
class AddBladeNumWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// Removes blades from every saw.
class CutBladeNumWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// Lengthens the blades by `num` steps.
class AddBladeLengthWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// Shortens the blades by `num` steps.
class CutBladeLengthWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// Multiplies the saws' seconds per turn by `ratio`: below 1 they spin faster.
class AddRotateSpeedWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};

// The same signal path for a slow-down; which way it works is given by `ratio` alone.
class CutRotateSpeedWall final : public Wall {
 public:
  std::string LabelText() const override;

 protected:
  void OnWall() override;
};
