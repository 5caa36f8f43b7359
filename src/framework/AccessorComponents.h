// Framework components the game reaches through its accessors but has no use for yet: each is
// its own type so a feature that needs one later fills it in without touching the root.
#pragma once

namespace brindle {

class DataNodeComponent {};
class DebuggerComponent {};
class DownloadComponent {};
class FsmComponent {};
class NetworkComponent {};
class ObjectPoolComponent {};
class FileSystemComponent {};

} // namespace brindle
