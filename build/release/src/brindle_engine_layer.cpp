// Generated: keeps the brindle_engine library non-empty.
namespace brindle { int brindle_engine_layer = 0; }
