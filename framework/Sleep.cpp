/*
 * Pauses the calling thread, or hands the milliseconds to a replacement kept in one function-local
 * static.
 */
#include "framework/Sleep.h"

#include <chrono>
#include <thread>
#include <utility>

namespace framework {

namespace {

std::function<void(int)>& substituto() {
    static std::function<void(int)> f;
    return f;
}

}  // namespace

void sleep(int milissegundos) {
    // Checked before the sign of the value, so a replacement also receives zero and negative
    // pauses.
    if (substituto()) {
        substituto()(milissegundos);
        return;
    }
    if (milissegundos > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milissegundos));
}

std::function<void(int)> testing_substituiSleep(std::function<void(int)> novo) {
    return std::exchange(substituto(), std::move(novo));
}

}  // namespace framework
