/*
 * Pure virtual calls for stepping, drawing, killing and reviving, plus getter and setter pairs for
 * four flags; no storage is declared here, so implementers keep the state.
 */
#pragma once
// The contract every object of the frame loop offers its containers.

#include <cstdint>
#include <string>

#include "engine/util/IFlxDestroyable.h"

namespace flixel {

class IFlxBasic : public flixel::util::IFlxDestroyable {
  RT_DECLARE_CLASS(IFlxBasic, flixel::util::IFlxDestroyable)
 public:
  virtual void kill() = 0;
  virtual void revive() = 0;
  virtual void update(double elapsed) = 0;
  virtual void draw() = 0;

  virtual bool get_active() const = 0;
  virtual bool get_visible() const = 0;
  virtual bool get_alive() const = 0;
  virtual bool get_exists() const = 0;
  virtual bool set_active(bool value) = 0;
  virtual bool set_visible(bool value) = 0;
  virtual bool set_alive(bool value) = 0;
  virtual bool set_exists(bool value) = 0;

  // Not const, unlike the getters, so it cannot be called through a const reference.
  virtual std::string toString() = 0;
};

}  // namespace flixel
