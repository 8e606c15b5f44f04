#include "movie/avm1/activation.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {
Value ScriptFunction::call(Vm&, const CallInfo&) { return Value(); }
void ScriptFunction::trace(Tracer& t) { t.mark(scope_); t.mark(target_); Object::trace(t); }
Object* Vm::resolveTarget(Object* base, std::string_view) { return base; }
void Vm::runActions(const std::shared_ptr<const CodeBlock>&, Object*) {}
}
