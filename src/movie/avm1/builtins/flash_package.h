#pragma once

// The `flash` package object of version 8 movies and its sub-packages
// (flash.geom, flash.filters), made on first use.

#include "movie/avm1/realm.h"
#include "movie/avm1/vm.h"

namespace tintara::movie::avm1 {

inline Object* flashPackage(Realm& realm, const char* name) {
    Object* flash = nullptr;
    if (Property* p = realm.global->findStored("flash", true); p && p->value.isObject()) flash = p->value.asObject();
    if (!flash) {
        flash = realm.vm.newObject();
        realm.global->define("flash", Value(flash), prop::kDontEnum | prop::kOnlySwf8Up);
    }
    if (Property* p = flash->findStored(name, true); p && p->value.isObject()) return p->value.asObject();
    Object* package = realm.vm.newObject();
    flash->define(name, Value(package), prop::kDontEnum);
    return package;
}

}  // namespace tintara::movie::avm1
