#pragma once
// The concrete signals, one per dispatch arity. They add nothing to the base
// but their dispatch operation, which each stores in `dispatch`.

#include "engine/util/FlxBaseSignal.h"

namespace flixel::util {

class FlxSignal0 : public FlxBaseSignal {
  RT_DECLARE_CLASS(FlxSignal0, FlxBaseSignal)
 public:
  FlxSignal0();
  void dispatch0();
};

class FlxSignal1 : public FlxBaseSignal {
  RT_DECLARE_CLASS(FlxSignal1, FlxBaseSignal)
 public:
  FlxSignal1();
  void dispatch1(platform::rt::Value value1);
};

class FlxSignal2 : public FlxBaseSignal {
  RT_DECLARE_CLASS(FlxSignal2, FlxBaseSignal)
 public:
  FlxSignal2();
  void dispatch2(platform::rt::Value value1, platform::rt::Value value2);
};

class FlxSignal3 : public FlxBaseSignal {
  RT_DECLARE_CLASS(FlxSignal3, FlxBaseSignal)
 public:
  FlxSignal3();
  void dispatch3(platform::rt::Value value1, platform::rt::Value value2, platform::rt::Value value3);
};

class FlxSignal4 : public FlxBaseSignal {
  RT_DECLARE_CLASS(FlxSignal4, FlxBaseSignal)
 public:
  FlxSignal4();
  void dispatch4(platform::rt::Value value1, platform::rt::Value value2, platform::rt::Value value3,
                 platform::rt::Value value4);
};

}  // namespace flixel::util
