// The commands that pace a script and set the device around the game: waiting, expectations,
// shots, pause and focus, and the device calendar and time zone.
#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveLook.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/FrameHost.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <date/date.h>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

namespace brindle {

namespace {

// The limit `until` uses when the script gives no `within`.
constexpr float kDefaultUntilSeconds = 10.f;

DriveTask Wait(DriveArgs& args) {
    const int frames = DriveScript::SecondsToFrames(args.Seconds("the seconds to wait"));
    args.End();
    // The count is shared through a pointer because the task is a copyable function: copies keep
    // one count, and the lambda can change it without being mutable.
    auto left = std::make_shared<int>(frames);
    // Tested before the decrement: 2 frames give Running twice and Done on the third call, and 0
    // gives Done at once.
    return [left](DriveContext&) { return (*left)-- > 0 ? DriveStep::Running() : DriveStep::Done(); };
}

DriveTask Until(DriveArgs& args) {
    float seconds = kDefaultUntilSeconds;
    // The limit has to come off the end first, or the condition's parser would meet `within` as an
    // extra word.
    if (auto limit = args.TakeTrailing("within")) {
        const auto value = DriveScript::ParseNumber(*limit);
        if (!value || *value < 0.f) args.Fail("'" + *limit + "' is not a number of seconds (within)");
        seconds = *value;
    }
    // Taken before ParseCondition reads the words, since RestText returns only unread ones; the
    // limit is already gone from it.
    const std::string text = args.RestText();
    DriveCondition condition = DriveRegistry::Instance().ParseCondition(args);
    const int limit = DriveScript::SecondsToFrames(seconds);
    auto waited = std::make_shared<int>(0);
    return [condition, text, limit, seconds, waited](DriveContext& ctx) {
        // The condition is tested before the limit, so one that comes true on the last call still
        // succeeds. A limit of 0 frames means a single test, and a limit of 3 allows four.
        const DriveCheck check = condition(ctx);
        if (check.holds) return DriveStep::Done();
        if ((*waited)++ >= limit)
            return DriveStep::Fail(fmt::format("{} did not come within {} s: {}", text, seconds, check.detail));
        return DriveStep::Running();
    };
}

// Tests once and fails at once when the condition does not hold; waiting is left to `until`.
DriveTask Expect(DriveArgs& args) {
    const std::string text = args.RestText();
    DriveCondition condition = DriveRegistry::Instance().ParseCondition(args);
    return [condition, text](DriveContext& ctx) {
        const DriveCheck check = condition(ctx);
        return check.holds ? DriveStep::Done() : DriveStep::Fail("expected " + text + ": " + check.detail);
    };
}

bool IsFileNameSafe(std::string_view name) {
    // Refusing a leading dot rules out "." and ".."; separators are refused by the character list
    // below.
    if (name.empty() || name.front() == '.') return false;
    // The cast matters because isalnum is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

DriveTask Shot(DriveArgs& args) {
    const std::string name = args.Word("the shot's name");
    args.End();
    // The name becomes a file in the output folder: nothing that could leave it.
    if (!IsFileNameSafe(name)) args.Fail("'" + name + "' is not a plain file name (letters, digits, - _ .)");
    return [name](DriveContext& ctx) {
        // The extension is added here, so the script writes `menu` to get menu.png.
        const std::string path = (std::filesystem::path(ctx.OutFolder()) / (name + ".png")).string();
        const std::string why = ctx.Host().Shot(path);
        if (!why.empty()) return DriveStep::Fail("shot " + name + ": " + why);
        // The machine's look goes beside the picture, one finding a line (none: an empty file),
        // so the gallery can sum up every screen without stopping at the first flaw.
        if (ctx.LookAtShots()) {
            std::ofstream findings(std::filesystem::path(ctx.OutFolder()) / (name + ".look"));
            for (const DriveLook::Finding& finding : DriveLook::Inspect(ctx.Locator())) findings << finding.Line() << '\n';
            // A stream that could not be opened stays failed through the loop, so this check
            // covers that as well as a failed write, even when there are no findings.
            if (!findings) return DriveStep::Fail("shot " + name + ": its findings could not be written");
        }
        return DriveStep::Done();
    };
}

// A command with no words that acts at once.
CommandFactory Now(std::function<void(DriveContext&)> act) {
    // Two stages: the outer lambda runs at parse time and refuses extra words, the inner one acts
    // when the command's turn comes.
    return [act](DriveArgs& args) -> DriveTask {
        args.End();
        return [act](DriveContext& ctx) {
            act(ctx);
            return DriveStep::Done();
        };
    };
}

DriveTask Background(DriveArgs& args) {
    const float seconds = args.Seconds("the seconds in the background");
    args.End();
    return [seconds](DriveContext& ctx) {
        World::Instance().Pause(true);
        // Real time moves on while the world is paused, so the game meets the gap when it resumes,
        // with no frames run in between.
        Clock::Instance().AdvanceRealTime(seconds);
        World::Instance().Pause(false);
        // The world has just been resumed, so the flag must follow; a `pause` given earlier ends
        // here too.
        ctx.SetPaused(false);
        return DriveStep::Done();
    };
}

DriveTask Focus(DriveArgs& args) {
    const bool on = args.Choice({"on", "off"}) == "on";
    args.End();
    return [on](DriveContext&) {
        World::Instance().Focus(on);
        return DriveStep::Done();
    };
}

// "2026-05-01T09:30", with optional seconds, fraction and zone ("Z", "+02:00"); without a
// zone the time is read in the device's zone.
std::optional<int64_t> ParseIsoTime(std::string_view text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0, consumed = 0;
    const std::string copy(text);
    // %n stores how many characters were read but is not counted in the result, hence 5 for six
    // outputs. The rest of the text is then read by hand.
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &y, &mo, &d, &h, &mi, &consumed) != 5) return std::nullopt;
    std::string_view rest = text.substr(static_cast<size_t>(consumed));
    // Takes exactly n digits off the front of `rest`, or leaves it untouched and returns nothing.
    auto digits = [&](size_t n) -> std::optional<int> {
        if (rest.size() < n) return std::nullopt;
        const auto v = DriveScript::ParseInteger(rest.substr(0, n));
        if (!v || *v < 0) return std::nullopt;
        rest.remove_prefix(n);
        return v;
    };
    if (!rest.empty() && rest[0] == ':') {
        rest.remove_prefix(1);
        const auto v = digits(2);
        if (!v) return std::nullopt;
        s = *v;
        if (!rest.empty() && rest[0] == '.') {
            rest.remove_prefix(1);
            // A fraction needs three digits, so they are milliseconds as they stand: .250 is 250,
            // while .5 is refused. A fourth digit stays in `rest` and fails as a zone.
            const auto f = digits(3);
            if (!f) return std::nullopt;
            ms = *f;
        }
    }
    const date::year_month_day day{date::year{y}, date::month{static_cast<unsigned>(mo)}, date::day{static_cast<unsigned>(d)}};
    // ok() knows month lengths and leap years, so 2026-02-30 is refused here.
    if (!day.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // Seconds since 1970 as if the written time were UTC. 2026-05-01T09:30 is day 20574, so 20574
    // * 86400 + 34200 = 1777627800.
    const int64_t civil = int64_t{date::sys_days{day}.time_since_epoch().count()} * 86400 + h * 3600 + mi * 60 + s;

    int64_t utc = civil;
    // Z needs no correction, as the time is already UTC.
    if (rest == "Z") {
    } else if (rest.size() == 6 && (rest[0] == '+' || rest[0] == '-') && rest[3] == ':') {
        const int sign = rest[0] == '-' ? -1 : 1;
        rest.remove_prefix(1);
        const auto oh = digits(2);
        rest.remove_prefix(1);
        const auto om = digits(2);
        if (!oh || !om) return std::nullopt;
        // A zone ahead of UTC reads later, so its offset is subtracted: 09:30+02:00 is 07:30 UTC,
        // 7200 seconds less.
        utc = civil - sign * (*oh * 3600 + *om * 60);
    } else if (rest.empty()) {
        const Clock& clock = Clock::Instance();
        // The offset depends on the moment, which is not yet known. The inner call takes the
        // written time as UTC for a first estimate and the outer one reads the offset at the
        // corrected moment, which matters near a clock change. A steady 7200 turns 09:30 into
        // 07:30.
        utc = civil - clock.LocalOffsetSeconds(civil - clock.LocalOffsetSeconds(civil));
    } else {
        return std::nullopt;
    }
    return utc * 1000 + ms;
}

DriveTask SetClock(DriveArgs& args) {
    if (args.PeekIs("at")) {
        args.Expect("at");
        const std::string text = args.Word("the time (2026-05-01T09:30:00Z)");
        args.End();
        const auto ms = ParseIsoTime(text);
        if (!ms) args.Fail("'" + text + "' is not a time like 2026-05-01T09:30:00Z");
        return [ms = *ms](DriveContext&) {
            Clock::Instance().SetUtcMilliseconds(ms);
            return DriveStep::Done();
        };
    }
    const std::string jump = args.Word("+SECONDS or at TIME");
    args.End();
    const auto seconds = DriveScript::ParseNumber(jump);
    // The sign is required, so a bare `60` is not mistaken for a jump; `-60` is accepted and jumps
    // back.
    if (!seconds || (jump[0] != '+' && jump[0] != '-')) args.Fail("expected +SECONDS or at TIME, not '" + jump + "'");
    return [seconds = *seconds](DriveContext&) {
        Clock::Instance().JumpCalendar(seconds);
        return DriveStep::Done();
    };
}

DriveTask Zone(DriveArgs& args) {
    const std::string name = args.Word("a time zone name");
    args.End();
    return [name](DriveContext&) {
        // The name is looked up when the command runs, so an unknown zone fails that step and not
        // the parse.
        return Clock::Instance().SetTimeZone(name) ? DriveStep::Done() : DriveStep::Fail("no time zone named " + name);
    };
}

} // namespace

void DriveBuiltins::AddFlowCommands(DriveRegistry& registry) {
    registry.AddCommand("wait", Wait);
    registry.AddCommand("until", Until);
    registry.AddCommand("expect", Expect);
    registry.AddCommand("shot", Shot);
    // `pause` and `resume` change the world and the context's flag together, so that Paused()
    // agrees with the world.
    registry.AddCommand("pause", Now([](DriveContext& ctx) {
        World::Instance().Pause(true);
        ctx.SetPaused(true);
    }));
    registry.AddCommand("resume", Now([](DriveContext& ctx) {
        World::Instance().Pause(false);
        ctx.SetPaused(false);
    }));
    registry.AddCommand("background", Background);
    registry.AddCommand("focus", Focus);
    registry.AddCommand("clock", SetClock);
    registry.AddCommand("zone", Zone);
}

} // namespace brindle
