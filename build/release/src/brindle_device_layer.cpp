// Generated: keeps the brindle_device library non-empty.
namespace brindle { int brindle_device_layer = 0; }
