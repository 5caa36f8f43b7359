/*
 * Works out the playing time of a MIDI file without playing it. One pass over the tracks adds up
 * delta times to find the last tick and gathers tempo changes from all tracks into a single map. A
 * second pass over that map turns ticks into seconds. Cursor keeps the reading inside one track
 * and remembers any overrun, which makes the whole answer empty.
 */
#include "MidiLength.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace brindle::soundc {

namespace {

// Reads within [at, end) and needs at <= end. An overrun yields zeros and clears Ok() for good, so
// callers may read several values and check once.
class Cursor {
public:
    Cursor(std::string_view bytes, size_t at, size_t end) : m_bytes(bytes), m_at(at), m_end(end) {}
    bool Done() const { return m_at >= m_end; }
    bool Ok() const { return m_ok; }
    uint8_t Byte() {
        if (m_at >= m_end) {
            m_ok = false;
            return 0;
        }
        return uint8_t(m_bytes[m_at++]);
    }
    uint8_t Peek() const { return m_at < m_end ? uint8_t(m_bytes[m_at]) : 0; }
    // Seven bits a byte, high bit set on all but the last: 0x81 0x48 is (1 << 7) | 0x48 = 200. A
    // fourth byte that still asks for more is an error.
    uint32_t Quantity() {   // a variable-length quantity
        uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const uint8_t b = Byte();
            value = (value << 7) | (b & 0x7f);
            if (!(b & 0x80)) return value;
        }
        m_ok = false;
        return value;
    }
    void Skip(size_t count) {
        // Compared with what is left rather than by adding to m_at, so a huge count cannot wrap
        // round.
        if (count > m_end - m_at) m_ok = false, m_at = m_end;
        else m_at += count;
    }

private:
    std::string_view m_bytes;
    size_t m_at, m_end;
    bool m_ok = true;
};

// Does no bounds check: callers make sure the header or chunk header is there first.
uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i) value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
    return value;
}

} // namespace

std::optional<double> MidiLength(std::string_view bytes) {
    if (bytes.size() < 14 || bytes.substr(0, 4) != "MThd") return std::nullopt;
    const uint32_t tracks = BigEndian(bytes, 10, 2);
    const uint32_t division = BigEndian(bytes, 12, 2);
    if (division == 0 || (division & 0x8000)) return std::nullopt;   // time-code division unsupported

    // Until a file sets a tempo, a beat lasts half a second (120 a minute).
    std::map<uint64_t, uint32_t> tempos{{0, 500000}};   // tick -> microseconds a beat
    uint64_t lastTick = 0;
    size_t at = 8 + BigEndian(bytes, 4, 4);
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > bytes.size() || bytes.substr(at, 4) != "MTrk") return std::nullopt;
        const size_t end = std::min(bytes.size(), at + 8 + BigEndian(bytes, at + 4, 4));
        Cursor c(bytes, at + 8, end);
        uint64_t tick = 0;
        uint8_t status = 0;
        while (!c.Done() && c.Ok()) {
            tick += c.Quantity();
            // A byte below 0x80 here is data, and the event reuses the status of the one before
            // (running status).
            if (c.Peek() & 0x80) status = c.Byte();
            if (status == 0xff) {
                const uint8_t type = c.Byte();
                const uint32_t length = c.Quantity();
                if (type == 0x51 && length == 3) {
                    const uint32_t tempo = (uint32_t(c.Byte()) << 16) | (uint32_t(c.Byte()) << 8) | c.Byte();
                    // Keyed by the tick since the start of the track, so changes from different
                    // tracks fall into one time order.
                    tempos[tick] = tempo;
                } else {
                    c.Skip(length);
                }
                if (type == 0x2f) break;
            } else if (status == 0xf0 || status == 0xf7) {
                c.Skip(c.Quantity());
            } else {
                const uint8_t kind = status & 0xf0;
                c.Skip(kind == 0xc0 || kind == 0xd0 ? 1 : 2);
            }
        }
        if (!c.Ok()) return std::nullopt;
        // The delta before the end-of-track event is counted, so a closing rest lengthens the
        // tune; the longest track decides.
        lastTick = std::max(lastTick, tick);
        at = end;
    }

    // Ticks to seconds, segment by segment of the tempo map.
    double seconds = 0;
    for (auto it = tempos.begin(); it != tempos.end() && it->first < lastTick; ++it) {
        auto next = std::next(it);
        const uint64_t until = next == tempos.end() ? lastTick : std::min(next->first, lastTick);
        // With 480 ticks a beat, 960 ticks at 500000 are 1 s; if the tempo then becomes 250000,
        // another 960 add 0.5 s.
        seconds += double(until - it->first) * it->second / 1e6 / division;
    }
    return seconds;
}

} // namespace brindle::soundc
