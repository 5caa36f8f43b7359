/*
 * Keeps one process-wide string behind a mutex, so threads can set it or take a copy; empty text
 * counts as none.
 */
#include "engine/platform/Clipboard.h"

#include <mutex>

namespace brindle {

namespace {
std::mutex g_mutex;
std::string g_text;
} // namespace

void Clipboard::SetText(std::string text) {
    std::lock_guard lock(g_mutex);
    g_text = std::move(text);
}

std::string Clipboard::Text() {
    std::lock_guard lock(g_mutex);
    return g_text;
}

bool Clipboard::HasText() {
    std::lock_guard lock(g_mutex);
    return !g_text.empty();
}

} // namespace brindle
