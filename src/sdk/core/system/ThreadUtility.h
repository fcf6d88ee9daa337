#pragma once

#include <functional>
#include <string>
#include <thread>

// Threads of the SDK's own. The queue behind ExecuteOnMainThread is the engine's, which empties it several times a
// frame.
namespace Helvanta::Utility::ThreadUtility {

bool IsMainThread();
// At once on the main thread; from any other, queued.
void ExecuteOnMainThread(std::function<void()> action);
// Runs the method and then the callback on a new thread, and logs how the method ended.
[[nodiscard]] std::jthread RunMethodInThread(std::string name, std::function<void()> targetMethod,
                                             std::function<void()> callback = {});

}  // namespace Helvanta::Utility::ThreadUtility
