// Generated: keeps the brindle_framework library non-empty.
namespace brindle { int brindle_framework_layer = 0; }
