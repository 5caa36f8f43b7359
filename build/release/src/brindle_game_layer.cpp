// Generated: keeps the brindle_game library non-empty.
namespace brindle { int brindle_game_layer = 0; }
