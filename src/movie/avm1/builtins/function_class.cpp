#include "movie/avm1/builtins/register_builtins.h"
#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {
void registerFunction(Realm&) {}
}
