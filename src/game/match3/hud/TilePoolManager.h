// The board's drawn pieces by pool id: "PuzzlePoolInfo" names each pool's template (under
// match3/pieces/, or "None" for kinds drawn as plain pictures) and "PuzzlePoolGroup" maps a group
// and a kind (a blocker, a cover, a movable blocker, ...) to a pool id. A pool keeps idle copies
// of its template, so pieces that turn into others or leave and come back make no new nodes; a
// pool nobody used for five minutes gives its idle copies back, unless it is resident.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/object/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace brindle {

class Node;

class BoardObjectPool {
public:
    static constexpr double MAX_CLEAR_POOL_TIME = 300.0;

    BoardObjectPool(std::string prefab, int initialSize, bool resident);
    BoardObjectPool(const BoardObjectPool&) = delete;
    BoardObjectPool& operator=(const BoardObjectPool&) = delete;

    // An active copy under `parent`, the last returned first; a new copy when none is idle. Null
    // when the template does not load.
    Node* GetObject(Node& parent);
    // Hides a copy of this pool and puts it back on the idle stack; a second return, or a copy the
    // pool did not make, changes nothing. Always false.
    bool ReturnObject(Node* object);
    // Makes the initial copies, once per initialisation.
    void InitInstance();
    // Every copy out comes back, the last handed out first.
    void Reset();
    // More copies idle than the pool starts with.
    bool IsPoolFull() const { return int(m_idle.size()) > initialSize; }
    // Not resident, nothing out, something idle, and unused for MAX_CLEAR_POOL_TIME seconds.
    bool NeedPurge() const;
    // Every copy back and destroyed; the next GetObject initialises again.
    void Purge();
    // Purges and destroys the holder of the idle copies (a pool of an older table, once its last
    // copy is back). A pool that lives to the end of the run leaves its holder to the persistent
    // scene, which destroys it at quit.
    void Dispose();

    const std::string& Prefab() const { return m_prefab; }
    int IdleCount() const { return int(m_idle.size()); }
    // Copies handed out and still alive (a copy destroyed with its screen no longer counts).
    int OutCount();
    bool Made(const Node* copy) const;

    int initialSize = 0;
    bool Resident = true;
    bool isInitial = false;
    double LastUseTime = 0.0;

private:
    Node* CreateInstance();
    Node& Holder();

    std::string m_prefab;
    Ref<Node> m_holder;
    std::vector<Ref<Node>> m_idle;   // last returned on top
    std::vector<Ref<Node>> m_out;
};

class TilePoolManager {
public:
    // Groups of "PuzzlePoolGroup".
    enum Group { Candies = 0, SpecialBlocks = 1, Covers = 2, MovableBlocks = 3, Gatherers = 4, Droppables = 5 };
    // The pool ids the board asks for by number.
    enum PoolId {
        ChainPool = 12, BalloonPool = 14, CartonPool = 15, CloudPool = 16, BookBoxPool = 19, MailBoxPool = 21, CarvingPool = 23,
        GuitarPool = 24, MixedCartonPool = 27, PhonographPool = 29, MirrorPool = 32, FlowerPool = 33, GuitarNotePool = 34,
        CoffeePool = 35, PearlMusselPool = 36, IceCubePool = 37, MusicalNotePool = 38, CushionPool = 39, PerfumePool = 40,
        NonePool = 42, EyeShadowPalettePool = 43, ElementWithRigPool = 62, MailPool = 63, SkinCarePool = 64, ElementRugPool = 67,
        NailPolishPool = 69, RingBoxPool = 70, HairdryerPool = 71, RatHoleTilePool = 73,
    };
    static constexpr const char* kTemplateFolder = "match3/pieces/";
    static constexpr int kInitialSize = 4;

    // The single manager, made on first use.
    static TilePoolManager& Check();

    // The pool of an id; null for a missing row, "None" or a template that does not exist.
    BoardObjectPool* GetObjectPoolById(int poolId);
    // The pool of a group's kind; null when the kind lies beyond the group's list.
    BoardObjectPool* GetObjectPoolGroupByType(int groupType, int typeIdx);
    // The pool a piece of each family is drawn from, by the board's own exceptions first.
    BoardObjectPool* GetSpecialBlockPool(SpecialBlockType type);
    BoardObjectPool* GetMovableBlockPool(MovableBlockType type);
    BoardObjectPool* GetCoverPool(CoverType type);
    BoardObjectPool* GetElementPool(ElementType type);
    BoardObjectPool* GetGathererPool(GathererType type) { return GetObjectPoolGroupByType(Gatherers, int(type)); }

    // Gives a copy back to the pool that made it (one of an older table too); a copy no pool made
    // is destroyed.
    void Release(Node* copy);
    // Purges every pool that has been idle too long (called every frame a board is drawn).
    void PurgeIdle();
    // Forgets the table's answers (after a table reload); copies out stay valid until returned.
    void OnReloadTable();

private:
    std::map<int, std::unique_ptr<BoardObjectPool>> m_pools;   // null: no pool for that id
    std::vector<std::unique_ptr<BoardObjectPool>> m_retired;  // pools of an older table, still owning copies
};

} // namespace brindle
