#pragma once

// Small helpers of the reader's tests: read a writer-made movie and pick out
// one character of a given kind.

#include <gtest/gtest.h>

#include <memory>
#include <variant>

#include "movie/swf/movie.h"
#include "movie/swf/reader.h"
#include "movie/swf/writer.h"

namespace reader_test {

namespace swf = tintara::movie::swf;

inline std::shared_ptr<const swf::Movie> read(const swf::Bytes& file) { return swf::readMovie(file); }

// The character with this id, which must be of kind T.
template <class T>
const T& character(const swf::Movie& m, std::uint16_t id) {
    const swf::Character* c = m.character(id);
    if (!c) throw std::runtime_error("no character " + std::to_string(id));
    const T* t = std::get_if<T>(c);
    if (!t) throw std::runtime_error("character " + std::to_string(id) + " is of another kind");
    return *t;
}

// Reads a movie that holds one character definition and returns it.
template <class T>
T roundTrip(const swf::Character& c, std::uint8_t version = 8) {
    swf::MovieWriter w({.version = version});
    w.define(c);
    w.showFrame();
    auto movie = read(w.finish());
    const std::uint16_t id = std::visit([](const auto& x) { return x.id; }, c);
    return character<T>(*movie, id);
}

// The control tags of frame `index` of the main timeline.
inline const std::vector<swf::ControlTag>& frameTags(const swf::Movie& m, std::size_t index) {
    return m.frames.at(index).tags;
}

}  // namespace reader_test
