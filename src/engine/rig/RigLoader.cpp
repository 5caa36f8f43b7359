/*
 * Turns the text of a rig file into a RigData in one pass from top to bottom. SplitLines cuts the
 * text into words; the parser sends unindented lines to Declaration and indented ones to the skin
 * or animation opened last. Names become indices as they are met, so a bone, slot, attachment or
 * skin has to stand above the lines that refer to it; names given to show are the exception and
 * wait for Finish. Faults are collected without stopping the pass, and a single one makes the
 * result null.
 */
#include "engine/rig/RigLoader.h"
#include "engine/io/PackageFiles.h"

#include "engine/core/Log.h"
#include "engine/rig/Rig.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <fstream>
#include <optional>
#include <sstream>

namespace brindle {

namespace {

// A line with at least one word: SplitLines drops the others, so handlers may read words[0]
// untested.
struct Line {
    int number = 0;
    bool indented = false;
    std::vector<std::string> words;
};

// Splits into words; '#' at the start of a word begins a comment.
std::vector<Line> SplitLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        // Counted before blank and comment lines are dropped, so faults quote the line's true
        // place in the file.
        ++number;
        // With CRLF endings the '\r' would otherwise stick to the last word, and ParseFloat would
        // refuse it.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        Line line;
        line.number = number;
        line.indented = !raw.empty() && (raw[0] == ' ' || raw[0] == '\t');
        size_t i = 0;
        while (i < raw.size()) {
            while (i < raw.size() && (raw[i] == ' ' || raw[i] == '\t')) ++i;
            // Tested only where a word starts, so a '#' further in is kept: "a=#b # note" gives
            // the one word "a=#b".
            if (i >= raw.size() || raw[i] == '#') break;
            size_t j = i;
            while (j < raw.size() && raw[j] != ' ' && raw[j] != '\t') ++j;
            line.words.emplace_back(raw.substr(i, j - i));
            i = j;
        }
        if (!line.words.empty()) lines.push_back(std::move(line));
        if (end == text.size()) break;
    }
    return lines;
}

// Succeeds only if the number uses up the whole text, so "3x" fails. from_chars does not take a
// leading '+', hence the strip, and it ignores the locale, so the decimal mark is always a point.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    if (s.front() == '+') s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// One number fills both components: "2" gives (2, 2), while "1.5,-3" gives (1.5, -3). "1,2,3"
// fails because ParseFloat is handed "2,3". A failure may leave out.x already written, so a false
// result has to be reported.
bool ParseVec2(std::string_view s, Vec2& out) {
    const size_t comma = s.find(',');
    if (comma == std::string_view::npos) {
        float v = 0.f;
        if (!ParseFloat(s, v)) return false;
        out = Vec2(v);
        return true;
    }
    return ParseFloat(s.substr(0, comma), out.x) && ParseFloat(s.substr(comma + 1), out.y);
}

// Keeps empty parts: "a,,b" gives three, and a trailing comma adds an empty one, so a stray comma
// shows up as an unknown name. The parts are views into the text of s and must not outlive it.
std::vector<std::string_view> SplitList(std::string_view s) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= s.size()) {
        size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) comma = s.size();
        parts.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
    return parts;
}

// Holds the state of one parse and is meant for one Run, since its lists are not cleared. The
// source name and error list are borrowed and must outlive it.
class Parser {
public:
    Parser(std::string_view source, std::vector<std::string>& errors) : m_source(source), m_errors(errors) {}

    std::shared_ptr<RigData> Run(std::string_view text) {
        m_data = std::make_shared<RigData>();
        m_data->sourcePath = std::string(m_source);
        const std::vector<Line> lines = SplitLines(text);
        for (const Line& line : lines) {
            m_line = line.number;
            if (line.indented) Member(line.words);
            else Declaration(line.words);
        }
        m_line = lines.empty() ? 1 : lines.back().number;
        Finish();
        // Entries already in the list before the call count too, so callers must pass an empty
        // one.
        if (!m_errors.empty()) return nullptr;
        return m_data;
    }

private:
    template <class... A>
    void Fail(fmt::format_string<A...> f, A&&... a) {
        // Gives text such as "a.rig:12: bad scale 'x'". It only records; the caller chooses
        // whether to leave its method or go on and find more faults.
        m_errors.push_back(fmt::format("{}:{}: {}", m_source, m_line, fmt::format(f, std::forward<A>(a)...)));
    }

    // "key=value" words after the first ones.
    using Options = std::vector<std::pair<std::string, std::string>>;
    // Keeps file order and repeats, which timelines need because their keys are times. Only the
    // first '=' splits, so "a=b=c" gives "a" and "b=c"; "a=" gives an empty value and "=b" is a
    // fault.
    Options OptionsOf(const std::vector<std::string>& words, size_t from) {
        Options options;
        for (size_t i = from; i < words.size(); ++i) {
            const size_t eq = words[i].find('=');
            if (eq == std::string::npos || eq == 0) {
                Fail("expected key=value, found '{}'", words[i]);
                continue;
            }
            options.emplace_back(words[i].substr(0, eq), words[i].substr(eq + 1));
        }
        return options;
    }

    void Declaration(const std::vector<std::string>& w) {
        // Any unindented line closes the open block, even a faulty line. Members under a refused
        // duplicate are therefore reported and do not slip into the block before it.
        m_skin = nullptr;
        m_animation = nullptr;
        const std::string& kind = w[0];
        if (kind == "rig") {
            if (w.size() != 2) return Fail("'rig' takes one name");
            m_data->name = w[1];
        } else if (kind == "bone") {
            Bone(w);
        } else if (kind == "slot") {
            Slot(w);
        } else if (kind == "picture" || kind == "mesh") {
            Attachment(w);
        } else if (kind == "skin") {
            if (w.size() != 2) return Fail("'skin' takes one name");
            if (m_data->FindSkin(w[1])) return Fail("skin '{}' is defined twice", w[1]);
            m_data->skins.push_back(std::make_shared<RigSkin>(w[1]));
            m_skin = m_data->skins.back().get();
        } else if (kind == "animation") {
            Animation(w);
        } else {
            Fail("unknown declaration '{}'", kind);
        }
    }

    void Bone(const std::vector<std::string>& w) {
        if (w.size() < 2) return Fail("'bone' needs a name");
        if (m_data->FindBone(w[1]) >= 0) return Fail("bone '{}' is defined twice", w[1]);
        BoneData bone;
        bone.name = w[1];
        for (const auto& [key, value] : OptionsOf(w, 2)) {
            if (key == "parent") {
                bone.parent = m_data->FindBone(value);
                if (bone.parent < 0) Fail("bone '{}' has unknown parent '{}' (parents come first)", bone.name, value);
            } else if (key == "at") {
                if (!ParseVec2(value, bone.position)) Fail("bad position '{}'", value);
            } else if (key == "rotate") {
                if (!ParseFloat(value, bone.rotation)) Fail("bad rotation '{}'", value);
            } else if (key == "scale") {
                if (!ParseVec2(value, bone.scale)) Fail("bad scale '{}'", value);
            } else {
                Fail("unknown bone option '{}'", key);
            }
        }
        // FindBone sees only bones already stored, so in an accepted rig the root is index 0 and
        // each other bone has a higher index than its parent. A bone with a bad parent is still
        // stored, so later lines naming it raise no extra faults.
        if (bone.parent < 0 && !m_data->bones.empty()) Fail("bone '{}' needs a parent: only the first bone is the root", bone.name);
        m_data->bones.push_back(std::move(bone));
    }

    void Slot(const std::vector<std::string>& w) {
        if (w.size() < 2) return Fail("'slot' needs a name");
        if (m_data->FindSlot(w[1]) >= 0) return Fail("slot '{}' is defined twice", w[1]);
        SlotData slot;
        slot.name = w[1];
        bool hasBone = false;
        for (const auto& [key, value] : OptionsOf(w, 2)) {
            if (key == "bone") {
                slot.bone = m_data->FindBone(value);
                hasBone = slot.bone >= 0;
                if (!hasBone) Fail("slot '{}' names unknown bone '{}'", slot.name, value);
            } else if (key == "show") {
                slot.attachment = value;
                // An attachment must name an existing slot, so the one shown here can only be
                // declared further down. Its name is kept with the line number for Finish.
                m_setupShows.push_back({m_line, value});
            } else if (key == "color") {
                if (!Color::Parse(value, slot.color)) Fail("bad colour '{}'", value);
            } else {
                Fail("unknown slot option '{}'", key);
            }
        }
        if (!hasBone) {
            Fail("slot '{}' needs bone=", slot.name);
            // BuildStrip uses the slot's bone as an index, so the -1 of a failed lookup must not
            // be stored.
            slot.bone = 0;
        }
        m_data->slots.push_back(std::move(slot));
    }

    void Attachment(const std::vector<std::string>& w) {
        if (w.size() < 2) return Fail("'{}' needs a name", w[0]);
        auto a = std::make_shared<RigAttachment>();
        a->name = w[1];
        a->picture = w[1];
        a->kind = w[0] == "mesh" ? RigAttachment::Kind::Mesh : RigAttachment::Kind::Region;
        int slot = -1;
        std::vector<int> meshBones;
        int rows = 4;
        for (const auto& [key, value] : OptionsOf(w, 2)) {
            if (key == "slot") {
                slot = m_data->FindSlot(value);
                if (slot < 0) Fail("'{}' names unknown slot '{}'", a->name, value);
            } else if (key == "part") {
                a->picture = value;
            } else if (key == "at") {
                if (!ParseVec2(value, a->position)) Fail("bad position '{}'", value);
            } else if (key == "rotate") {
                if (!ParseFloat(value, a->rotation)) Fail("bad rotation '{}'", value);
            } else if (key == "scale") {
                if (!ParseVec2(value, a->scale)) Fail("bad scale '{}'", value);
            } else if (key == "size") {
                if (!ParseVec2(value, a->size) || a->size.x <= 0.f || a->size.y <= 0.f) Fail("bad size '{}'", value);
            } else if (key == "bones" && a->kind == RigAttachment::Kind::Mesh) {
                for (std::string_view name : SplitList(value)) {
                    const int b = m_data->FindBone(name);
                    if (b < 0) Fail("mesh '{}' names unknown bone '{}'", a->name, name);
                    else meshBones.push_back(b);
                }
            } else if (key == "rows" && a->kind == RigAttachment::Kind::Mesh) {
                float r = 0.f;
                // Cut to a whole number, so 6.9 gives 6 rows. BuildStrip divides by the count, so
                // it must be at least 1.
                if (!ParseFloat(value, r) || r < 1.f || r > 64.f) Fail("bad row count '{}'", value);
                else rows = static_cast<int>(r);
            } else {
                Fail("unknown {} option '{}'", w[0], key);
            }
        }
        if (slot < 0) return Fail("'{}' needs slot= naming a slot", a->name);
        if (a->size.x <= 0.f) return Fail("'{}' needs size=width,height", a->name);
        // Names are unique across the rig, not per slot, because SkinLine finds an attachment by
        // name alone and takes the slot from its entry.
        if (m_attachments.end() != std::find_if(m_attachments.begin(), m_attachments.end(),
                                                [&](const auto& e) { return e.second->name == a->name; }))
            return Fail("attachment '{}' is defined twice", a->name);
        if (a->kind == RigAttachment::Kind::Mesh) {
            // BuildStrip starts a search at the second link and takes one from the unsigned chain
            // size, so an empty chain must not reach it.
            if (meshBones.empty()) return Fail("mesh '{}' needs bones=", a->name);
            BuildStrip(*a, slot, meshBones, rows);
        }
        m_attachments.emplace_back(slot, std::move(a));
    }

    // A strip of quads up the picture's height, each row weighted between the two nearest
    // bones of the chain, so the part bends smoothly as the bones turn.
    void BuildStrip(RigAttachment& a, int slot, const std::vector<int>& chain, int rows) {
        // The picture is bound to the chain laid straight (each bone after the first unturned),
        // so the chain's setup rotations already bend it: a tail drawn straight rests curled.
        std::vector<glm::mat3> setup(m_data->bones.size());
        // Composes each bone's matrix in rig space; one forward pass is enough because parents are
        // stored before their children.
        for (size_t i = 0; i < m_data->bones.size(); ++i) {
            const BoneData& b = m_data->bones[i];
            // The first link keeps its rotation, so the straight chain still points the way its
            // base does in the setup pose.
            const bool straightened = std::find(chain.begin() + 1, chain.end(), static_cast<int>(i)) != chain.end();
            const glm::mat3 local = RigBoneMatrix(b.position, straightened ? 0.f : b.rotation, b.scale);
            setup[i] = b.parent < 0 ? local : setup[static_cast<size_t>(b.parent)] * local;
        }
        // Carries a point measured from the picture's centre through the attachment's placement
        // and the slot's bone into rig space.
        const glm::mat3 place = setup[static_cast<size_t>(m_data->slots[static_cast<size_t>(slot)].bone)] *
                                RigBoneMatrix(a.position, a.rotation, a.scale);
        for (int r = 0; r <= rows; ++r) {
            const float t = float(r) / float(rows);
            // Spreads the rows evenly over the chain. With 3 bones and 4 rows, along runs 0, 0.5,
            // 1, 1.5, 2: row 1 is half link 0 and half link 1, row 2 is wholly link 1, row 4
            // wholly link 2.
            const float along = t * float(chain.size() - 1);
            const size_t lower = std::min(static_cast<size_t>(along), chain.size() - 1);
            // On the top row lower is already the last link, so upper is held to it. A chain of
            // one bone is in this case on every row.
            const size_t upper = std::min(lower + 1, chain.size() - 1);
            const float blend = along - float(lower);
            for (int side = 0; side < 2; ++side) {
                RigAttachment::MeshVertex v;
                v.uv = {float(side), t};
                // With size=10,40 and 4 rows, the left vertex of row 1 starts at (-5, -10) before
                // placement.
                const Vec3 p = place * Vec3((float(side) - 0.5f) * a.size.x, (t - 0.5f) * a.size.y, 1.f);
                const auto weigh = [&](size_t link, float weight) {
                    if (weight <= 0.f) return;
                    const int bone = chain[link];
                    // Each link's straightened matrix takes its offset back to the same p, so the
                    // bend comes only from how the posed bones differ from the straight chain.
                    const Vec3 local = glm::inverse(setup[static_cast<size_t>(bone)]) * p;
                    v.weights.push_back({bone, weight, {local.x, local.y}});
                };
                // The weights of a vertex sum to 1; when both links are the same, the whole weight
                // goes in once.
                weigh(lower, upper == lower ? 1.f : 1.f - blend);
                if (upper != lower) weigh(upper, blend);
                a.vertices.push_back(std::move(v));
            }
            if (r > 0) {
                // Each row adds a left and a right vertex, so row r - 1 starts at 2(r - 1). For r
                // = 2, b is 2 and the triangles are 2,4,5 and 2,5,3.
                const uint32_t b = static_cast<uint32_t>((r - 1) * 2);
                a.triangles.insert(a.triangles.end(), {b, b + 2, b + 3, b, b + 3, b + 1});
            }
        }
    }

    void Animation(const std::vector<std::string>& w) {
        if (w.size() < 2) return Fail("'animation' needs a name");
        if (m_data->FindAnimation(w[1])) return Fail("animation '{}' is defined twice", w[1]);
        auto anim = std::make_shared<RigAnimation>();
        anim->name = w[1];
        for (const auto& [key, value] : OptionsOf(w, 2)) {
            // The length has to be known before the members are read, since TimelineLine checks
            // key times against it.
            if (key == "length") {
                if (!ParseFloat(value, anim->duration) || anim->duration < 0.f) Fail("bad length '{}'", value);
            } else {
                Fail("unknown animation option '{}'", key);
            }
        }
        m_data->animations.push_back(anim);
        m_animation = anim.get();
    }

    void Member(const std::vector<std::string>& w) {
        if (m_skin) return SkinLine(w);
        if (m_animation) return TimelineLine(w);
        Fail("indented line outside a skin or animation");
    }

    void SkinLine(const std::vector<std::string>& w) {
        if (w[0] == "include") {
            for (size_t i = 1; i < w.size(); ++i) {
                const RigSkin* other = m_data->FindSkin(w[i]);
                // The skin being filled is already in the list, so FindSkin finds it too; the
                // second test stops a skin from including itself.
                if (!other || other == m_skin) Fail("skin '{}' includes unknown skin '{}' (define it first)", m_skin->Name(), w[i]);
                else m_skin->AddSkin(*other);
            }
            return;
        }
        for (const std::string& name : w) {
            const auto it = std::find_if(m_attachments.begin(), m_attachments.end(),
                                         [&](const auto& e) { return e.second->name == name; });
            if (it == m_attachments.end()) Fail("skin '{}' names unknown attachment '{}'", m_skin->Name(), name);
            else m_skin->Set(it->first, name, it->second);
        }
    }

    // "<kind> [target] time=value ... [curve=linear|smooth|stepped]"
    void TimelineLine(const std::vector<std::string>& w) {
        const std::string& kind = w[0];
        // These kinds name a bone or slot in w[1], so their keys start at word 2; order and event
        // have no target and start at word 1.
        const bool targeted = kind == "move" || kind == "rotate" || kind == "scale" || kind == "show" || kind == "color";
        if (!targeted && kind != "order" && kind != "event") return Fail("unknown timeline '{}'", kind);
        if (targeted && w.size() < 2) return Fail("'{}' needs a bone or slot", kind);
        RigCurve curve = RigCurve::Linear;
        std::vector<std::pair<float, std::string>> keys;
        for (const auto& [key, value] : OptionsOf(w, targeted ? 2 : 1)) {
            if (key == "curve") {
                if (value == "linear") curve = RigCurve::Linear;
                else if (value == "smooth") curve = RigCurve::Smooth;
                else if (value == "stepped") curve = RigCurve::Stepped;
                else Fail("unknown curve '{}'", value);
                continue;
            }
            float time = 0.f;
            if (!ParseFloat(key, time) || time < 0.f) {
                Fail("bad key time '{}'", key);
                continue;
            }
            if (time > m_animation->duration) Fail("key at {} is past the animation's length {}", key, m_animation->duration);
            // Equal times pass; only a step back is refused. Events may stand in any order because
            // they are sorted below.
            if (!keys.empty() && time < keys.back().first && kind != "event") Fail("key times must rise ('{}')", key);
            keys.emplace_back(time, value);
        }
        if (keys.empty()) return Fail("'{}' has no keys", kind);

        if (kind == "move" || kind == "rotate" || kind == "scale") {
            RigBoneTimeline tl;
            tl.bone = m_data->FindBone(w[1]);
            if (tl.bone < 0) return Fail("unknown bone '{}'", w[1]);
            tl.property = kind == "move" ? RigBoneTimeline::Property::Translate
                        : kind == "rotate" ? RigBoneTimeline::Property::Rotate : RigBoneTimeline::Property::Scale;
            tl.curve = curve;
            for (const auto& [time, value] : keys) {
                Vec2 v(0.f);
                const bool ok = kind == "rotate" ? ParseFloat(value, v.x) : ParseVec2(value, v);
                if (!ok) Fail("bad {} value '{}'", kind, value);
                tl.keys.push_back({time, v});
            }
            m_animation->bones.push_back(std::move(tl));
        } else if (kind == "show") {
            RigAttachmentTimeline tl;
            tl.slot = m_data->FindSlot(w[1]);
            if (tl.slot < 0) return Fail("unknown slot '{}'", w[1]);
            for (const auto& [time, value] : keys) {
                // "none" becomes an empty name, a key that shows nothing, so there is no
                // attachment for Finish to look up.
                const std::string shown = value == "none" ? std::string() : value;
                if (!shown.empty()) m_keyedShows.push_back({m_line, shown});
                tl.keys.push_back({time, shown});
            }
            m_animation->attachments.push_back(std::move(tl));
        } else if (kind == "color") {
            RigColorTimeline tl;
            tl.slot = m_data->FindSlot(w[1]);
            if (tl.slot < 0) return Fail("unknown slot '{}'", w[1]);
            tl.curve = curve;
            for (const auto& [time, value] : keys) {
                Color c;
                if (!Color::Parse(value, c)) Fail("bad colour '{}'", value);
                tl.keys.push_back({time, c});
            }
            m_animation->colors.push_back(std::move(tl));
        } else if (kind == "order") {
            for (const auto& [time, value] : keys) {
                RigDrawOrderTimeline::Key key{time, {}};
                if (value != "setup") key.order = DrawOrder(value);
                m_animation->drawOrder.keys.push_back(std::move(key));
            }
        } else {
            for (const auto& [time, value] : keys) {
                m_animation->events.push_back({time, value});
                if (!m_data->HasEvent(value)) m_data->events.push_back(value);
            }
            // Sorted again after each event line, since an animation may have several. The stable
            // sort keeps events at the same time in file order.
            std::stable_sort(m_animation->events.begin(), m_animation->events.end(),
                             [](const RigEventKey& a, const RigEventKey& b) { return a.time < b.time; });
        }
    }

    // A full back-to-front list of slot names.
    std::vector<int> DrawOrder(std::string_view list) {
        std::vector<int> order;
        for (std::string_view name : SplitList(list)) {
            const int slot = m_data->FindSlot(name);
            if (slot < 0) Fail("draw order names unknown slot '{}'", name);
            else if (std::find(order.begin(), order.end(), slot) != order.end()) Fail("draw order repeats slot '{}'", name);
            else order.push_back(slot);
        }
        // Unknown and repeated names never enter the list, so an equal count proves it holds every
        // slot once. The count covers slots declared so far, so slots must stand above the
        // animations that reorder them.
        if (order.size() != m_data->slots.size())
            Fail("draw order lists {} of the {} slots", order.size(), m_data->slots.size());
        return order;
    }

    void Finish() {
        if (m_data->name.empty()) Fail("the file has no 'rig <name>' line");
        if (m_data->bones.empty()) Fail("a rig needs at least one bone");
        // Every attachment a slot or key shows must belong to some skin of that name.
        const auto known = [&](const std::string& name) {
            return std::any_of(m_attachments.begin(), m_attachments.end(), [&](const auto& e) { return e.second->name == name; });
        };
        // The saved line numbers are used because m_line now stands at the end of the file. The
        // lookup covers every declared picture and mesh, whether or not a skin lists it.
        for (const auto& [line, name] : m_setupShows)
            if (!name.empty() && !known(name)) m_errors.push_back(fmt::format("{}:{}: unknown attachment '{}'", m_source, line, name));
        for (const auto& [line, name] : m_keyedShows)
            if (!known(name)) m_errors.push_back(fmt::format("{}:{}: unknown attachment '{}'", m_source, line, name));
        // "default" first, since a new rig starts in it.
        std::stable_partition(m_data->skins.begin(), m_data->skins.end(), [](const auto& s) { return s->Name() == "default"; });
    }

    std::string_view m_source;
    std::vector<std::string>& m_errors;
    std::shared_ptr<RigData> m_data;
    int m_line = 0;
    RigSkin* m_skin = nullptr;
    RigAnimation* m_animation = nullptr;
    std::vector<std::pair<int, std::shared_ptr<RigAttachment>>> m_attachments;
    std::vector<std::pair<int, std::string>> m_setupShows;
    std::vector<std::pair<int, std::string>> m_keyedShows;
};

} // namespace

std::shared_ptr<RigData> RigLoader::Parse(std::string_view text, std::string_view sourceName, std::vector<std::string>& errors) {
    Parser parser(sourceName, errors);
    return parser.Run(text);
}

// Unlike RigLibrary::Get, this neither caches the rig nor loads its pictures.
std::shared_ptr<RigData> RigLoader::Load(const std::string& path) {
    const auto bytes = PackageFiles::Read(path);
    if (!bytes) {
        Log::Error("Cannot read rig file '{}'", path);
        return nullptr;
    }
    std::stringstream buffer(*bytes);
    std::vector<std::string> errors;
    auto data = Parse(buffer.str(), path, errors);
    for (const auto& e : errors) Log::Error("{}", e);
    return data;
}

} // namespace brindle
