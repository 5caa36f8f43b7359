// Programming errors the engine turns into logged glitches instead of crashes: using an empty
// Ref, or an index from data that is out of range. Guarded() is the catch point the engine puts
// around every update, routine step and callback.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace brindle {

class EmptyRefError : public std::logic_error {
public:
    explicit EmptyRefError(const std::string& what) : std::logic_error(what) {}
};

class OutOfRangeError : public std::out_of_range {
public:
    explicit OutOfRangeError(const std::string& what) : std::out_of_range(what) {}
};

// Logs an escaped exception as an error naming where it happened; the frame goes on.
void ReportEscapedException(std::string_view where, const std::exception* error);

template <class F>
bool Guarded(std::string_view where, F&& f) {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        ReportEscapedException(where, &e);
    } catch (...) {
        ReportEscapedException(where, nullptr);
    }
    return false;
}

// Bounds-checked index into a container: throws OutOfRangeError naming the index and size.
template <class C>
decltype(auto) At(C& container, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= container.size())
        throw OutOfRangeError("index " + std::to_string(index) + " out of range (size " + std::to_string(container.size()) + ")");
    return container[static_cast<size_t>(index)];
}

} // namespace brindle
