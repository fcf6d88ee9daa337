/*
 * Hands actions to the main thread, and runs methods on threads of their own with their start and
 * result logged. An exception from such a method ends in the log; leaving the thread's function,
 * it would terminate the process.
 */
#include "sdk/core/system/ThreadUtility.h"

#include "engine/core/Engine.h"
#include "sdk/core/log/Log.h"

namespace Helvanta::Utility::ThreadUtility {

bool IsMainThread() { return Engine::IsMainThread(); }

void ExecuteOnMainThread(std::function<void()> action) {
    // An empty action is dropped.
    if (action) IsMainThread() ? action() : Engine::Post(std::move(action));
}

// A std::jthread joins when destroyed, so letting go of the result waits for method and callback.
std::jthread RunMethodInThread(std::string name, std::function<void()> targetMethod, std::function<void()> callback) {
    return std::jthread([name = std::move(name), method = std::move(targetMethod), callback = std::move(callback)] {
        // Without a method the callback is skipped too.
        if (!method) return Log::Error("Target method passed to the thread is null");

        Log::InfoFormat("[Thread / {0}] Started", name);
        const char* result = "Success";
        try {
            method();
        } catch (...) {
            result = "Unexpected error";
            Log::ErrorFormat("Exception while executing thread:\n{0}", MessageOf(std::current_exception()));
        }
        Log::InfoFormat("[Thread / {0}] Result: {1}", name, result);
        // Runs after a failure as well, and is not told the result.
        if (callback) Guarded(name, callback);
    });
}

}  // namespace Helvanta::Utility::ThreadUtility
