// The playtest driver's words for forms: `open FORM` opens a form by id, `route "ROUTE"` follows
// a route (both for fixture runs), and the conditions `form N` and `no-form N` wait for a form to
// be open or gone.
#pragma once

namespace brindle {

class DriveRegistry;

namespace UIDriveCommands {
void Register(DriveRegistry& registry);
} // namespace UIDriveCommands

} // namespace brindle
