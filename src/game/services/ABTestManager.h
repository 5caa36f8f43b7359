// The game's registry of A/B experiments, one per "ABTest" row of this platform, by group id. An
// experiment's value is its forced group when the row forces one; otherwise the player is
// diverted the first time the value is read in a run, and the stored group answers from then on.
#pragma once

#include <map>
#include <string>

namespace brindle {

class ABTestManager {
public:
    static constexpr int ABTEST_ANDROID_ADD_STEP_GEMS = 1;

    struct ABData {
        int ExcelId = 0;
        unsigned div_bit = 0;
        std::string diversion;
        std::string name;
        int expGroupCount = 0;
        int flowPercent = 0;
    };

    // Registers the common save's experiment rows in order (end of preload).
    static void InitAB();
    static void AddABTest(int excelId);
    // The player's group in the experiment under `groupId`; 1 when none could be stored.
    static int GetValue(int groupId);
    static bool AndroidAddStepGems() { return GetValue(ABTEST_ANDROID_ADD_STEP_GEMS) == 2; }

    static const std::map<int, ABData>& Experiments() { return s_abMap; }
    static void ResetForTests();

private:
    static inline std::map<int, ABData> s_abMap;
    static inline unsigned s_abInitState = 0;
    static inline int s_bitCount = 0;
};

} // namespace brindle
