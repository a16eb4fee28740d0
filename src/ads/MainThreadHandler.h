#pragma once

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Ref.h"

namespace game {

/// Wraps `handler` for an ad or consent service, which calls it on its own thread: the call
/// only queues `handler(owner, arguments...)` for the main thread, with copies of the
/// arguments, and it runs there only if `owner` is still alive. Game state is therefore
/// only ever touched on the main thread. Convertible to any std::function the services take.
template <class Owner, class Handler>
auto mainThreadHandler(Owner& owner, Handler handler) {
  engine::MainThreadQueue* queue = &owner.engine().mainThread();
  return [queue, target = engine::Ref<Owner>(owner),
          handler = std::move(handler)](const auto&... arguments) {
    queue->post([target, handler, arguments...] {
      if (Owner* alive = target.get()) handler(*alive, arguments...);
    });
  };
}

}  // namespace game
