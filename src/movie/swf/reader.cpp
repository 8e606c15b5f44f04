// The movie reader: walks the tags of the main timeline and of each sprite,
// files definitions in the dictionary and control tags in their frames. Each
// tag body is read through a BitReader limited to it, so no record can read
// into the next tag; a tag that does not fit in the file ends the movie there,
// as the player shows what has arrived of a movie.

#include "movie/swf/reader.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "movie/swf/header.h"
#include "movie/swf/reader_context.h"
#include "movie/swf/tag_codes.h"

namespace tintara::movie::swf {

namespace {

using reader::append;
using reader::ReadContext;

struct Tag {
    std::uint16_t code = 0;
    std::size_t offset = 0;  // of the tag header, in the movie's bytes
    BitReader body{std::span<const std::uint8_t>{}};
};

std::string describe(const Tag& tag) {
    const char* name = tagName(tag.code);
    return (name ? std::string(name) : "tag " + std::to_string(tag.code)) + " at offset " +
           std::to_string(tag.offset);
}

// A string that runs to the end of its tag when its NUL is missing.
std::string readLooseString(ReadContext& ctx, BitReader& r) {
    auto rest = r.data().subspan(r.pos());
    std::size_t n = 0;
    while (n < rest.size() && rest[n] != 0) ++n;
    r.skip(n < rest.size() ? n + 1 : n);
    ctx.chargeBytes(n);
    return {reinterpret_cast<const char*>(rest.data()), n};
}

class MovieReader {
public:
    MovieReader(Movie& movie, ReadContext& ctx) : movie_(movie), ctx_(ctx) {}

    // Reads the main timeline. Returns where its last whole frame ends (0: no ShowFrame).
    std::size_t read(bool padToDeclared = true) {
        BitReader r(movie_.bytes, movie_.header.bodyOffset);
        padToDeclared_ = padToDeclared;
        movie_.truncated = !readTimeline(r, movie_.frames, movie_.header.frameCount, false, &movie_.cut);
        for (auto& [id, character] : characters_)
            movie_.characters.emplace_hint(movie_.characters.end(), id, std::move(character));
        return wholeFramesEnd_;
    }

private:
    // The next tag, or nothing when the data ends (cut is set when it ends
    // inside a tag header or body).
    static std::optional<Tag> nextTag(BitReader& r, std::size_t base, bool& cut) {
        if (r.atEnd()) return std::nullopt;
        cut = true;
        if (r.remaining() < 2) return std::nullopt;
        Tag tag;
        tag.offset = base + r.pos();
        const std::uint16_t head = r.u16();
        tag.code = head >> 6;
        std::size_t length = head & 0x3F;
        if (length == 0x3F) {
            if (r.remaining() < 4) return std::nullopt;
            length = r.u32();
        }
        if (length > r.remaining()) return std::nullopt;
        tag.body = BitReader(r.bytes(length));
        cut = false;
        return tag;
    }

    // Reads tags up to End into frames; returns false when the data ran out first.
    bool readTimeline(BitReader& r, std::vector<Frame>& frames, std::uint16_t declaredFrames, bool inSprite,
                      bool* cutInsideATag = nullptr) {
        const std::size_t base = std::size_t(r.data().data() - movie_.bytes.data());
        Frame current;
        bool ended = false, cut = false;
        while (auto tag = nextTag(r, base, cut)) {
            if (tag->code == std::uint16_t(TagCode::End)) {
                ended = true;
                break;
            }
            if (tag->code == std::uint16_t(TagCode::ShowFrame)) {
                pushFrame(frames, std::move(current));
                current = Frame{};
                if (!inSprite) wholeFramesEnd_ = base + r.pos();
                continue;
            }
            try {
                readTag(*tag, current, inSprite);
            } catch (const SwfError& e) {
                const std::string what = e.what();
                // Inside a tag, running out of bytes means the tag is malformed.
                throw SwfError(describe(*tag) + ": " +
                               (what == "truncated movie" ? "its data ends before its records do" : what));
            }
        }
        if (!current.tags.empty() || !current.labels.empty()) pushFrame(frames, std::move(current));
        if (!inSprite) {
            movie_.fileFrames = std::uint32_t(frames.size());
            if (!padToDeclared_) declaredFrames = 0;
        }
        while (frames.size() < declaredFrames) pushFrame(frames, Frame{});
        if (cutInsideATag) *cutInsideATag = cut;
        return ended && !cut;
    }

    void pushFrame(std::vector<Frame>& frames, Frame&& frame) {
        if (frames.size() >= ctx_.limits.maxFramesPerTimeline)
            throw SwfError("more than " + std::to_string(ctx_.limits.maxFramesPerTimeline) + " frames in a timeline");
        append(ctx_, frames, std::move(frame));
    }

    template <class T>
    void addControl(Frame& frame, T&& tag) {
        append(ctx_, frame.tags, ControlTag(std::forward<T>(tag)));
    }

    void readTag(Tag& tag, Frame& frame, bool inSprite) {
        BitReader& r = tag.body;
        switch (TagCode(tag.code)) {
            case TagCode::PlaceObject: return addControl(frame, reader::readPlaceObject(ctx_, r, 1));
            case TagCode::PlaceObject2: return addControl(frame, reader::readPlaceObject(ctx_, r, 2));
            case TagCode::PlaceObject3: return addControl(frame, reader::readPlaceObject(ctx_, r, 3));
            case TagCode::RemoveObject: return addControl(frame, reader::readRemoveObject(r, 1));
            case TagCode::RemoveObject2: return addControl(frame, reader::readRemoveObject(r, 2));
            case TagCode::DoAction:
                return addControl(frame, DoAction{reader::copyBytes(ctx_, r.bytes(r.remaining()))});
            case TagCode::FrameLabel:
                // A trailing flag byte marks a named anchor; it plays as a label.
                append(ctx_, frame.labels, readLooseString(ctx_, r));
                return;
            default: break;
        }
        // Sprites hold only the control tags above (and sound stream blocks);
        // anything else inside one, a nested sprite included, is ignored.
        if (inSprite) return;
        if (tag.code == std::uint16_t(TagCode::DoInitAction)) {
            DoInitAction a;
            a.spriteId = r.u16();
            a.actions = reader::copyBytes(ctx_, r.bytes(r.remaining()));
            return addControl(frame, std::move(a));
        }
        readRootTag(tag);
    }

    void readRootTag(Tag& tag) {
        BitReader& r = tag.body;
        switch (TagCode(tag.code)) {
            case TagCode::SetBackgroundColor:
                if (!movie_.backgroundColor) movie_.backgroundColor = reader::readRgb(r);
                return;
            case TagCode::FileAttributes: movie_.fileAttributes = r.remaining() >= 4 ? r.u32() : r.u8(); return;
            case TagCode::JPEGTables:
                if (movie_.jpegTables.empty()) movie_.jpegTables = r.bytes(r.remaining());
                return;
            case TagCode::ScriptLimits: {
                ScriptLimits s;
                s.maxRecursionDepth = r.u16();
                s.timeoutSeconds = r.u16();
                movie_.scriptLimits = s;
                return;
            }
            case TagCode::ExportAssets: {
                const std::size_t count = r.u16();
                for (std::size_t i = 0; i < count; ++i) {
                    ExportedAsset a;
                    a.characterId = r.u16();
                    a.name = reader::readString(ctx_, r);
                    append(ctx_, movie_.exports, std::move(a));
                }
                return;
            }
            case TagCode::ImportAssets:
            case TagCode::ImportAssets2: {
                ImportedAssets imports;
                imports.url = reader::readString(ctx_, r);
                if (tag.code == std::uint16_t(TagCode::ImportAssets2)) r.skip(2);  // reserved
                const std::size_t count = r.u16();
                for (std::size_t i = 0; i < count; ++i) {
                    ExportedAsset a;
                    a.characterId = r.u16();
                    a.name = reader::readString(ctx_, r);
                    append(ctx_, imports.assets, std::move(a));
                }
                append(ctx_, movie_.imports, std::move(imports));
                return;
            }
            case TagCode::DefineButtonCxform:
                if (auto* b = existing<ButtonCharacter>(r.u16()); b && b->version == 1) reader::applyButtonCxform(r, *b);
                return;
            case TagCode::DefineFontInfo:
            case TagCode::DefineFontInfo2:
                if (auto* f = existing<FontCharacter>(r.u16()); f && f->version == 1)
                    reader::applyFontInfo(ctx_, r, tag.code == std::uint16_t(TagCode::DefineFontInfo) ? 1 : 2, *f);
                return;
            case TagCode::CSMTextSettings:
                // One too short for its floats is ignored.
                if (r.remaining() < 11) return;
                if (auto* e = existing<EditTextCharacter>(r.u16())) {
                    const std::uint8_t flags = r.u8();
                    e->advancedAntiAlias = (flags >> 6) == 1;
                    e->gridFit = std::min<std::uint8_t>((flags >> 3) & 7, 2);
                    e->thickness = r.f32();
                    e->sharpness = r.f32();
                }
                return;
            case TagCode::DefineSound: readDefineSound(r); return;
            default: readDefinition(tag); return;
        }
    }

    void readDefineSound(BitReader& r) {
        SoundInfo s;
        s.id = r.u16();
        const std::uint8_t flags = r.u8();
        s.format = flags >> 4;
        s.rateIndex = (flags >> 2) & 3;
        s.sampleCount = r.u32();
        if (movie_.sounds.count(s.id) || characters_.count(s.id)) return;
        ctx_.charge<SoundInfo>();
        movie_.sounds.emplace(s.id, s);
    }

    template <class T>
    T* existing(std::uint16_t id) {
        auto it = characters_.find(id);
        return it == characters_.end() ? nullptr : std::get_if<T>(it->second.get());
    }

    // Character definitions. The player keeps the first definition of an id,
    // so a later one is skipped unread; so are tags that define nothing we
    // use (sounds, video, metadata, debugger and unknown tags).
    void readDefinition(Tag& tag) {
        if (!definesCharacter(tag.code)) return;
        BitReader& r = tag.body;
        if (r.remaining() < 2) throw SwfError("truncated movie");
        const std::uint16_t id = std::uint16_t(r.data()[0] | (r.data()[1] << 8));
        if (characters_.count(id)) return;
        Character c = parseCharacter(tag);
        ctx_.charge<Character>();
        characters_.emplace(id, std::make_shared<Character>(std::move(c)));
    }

    static bool definesCharacter(std::uint16_t code) {
        switch (TagCode(code)) {
            case TagCode::DefineShape:
            case TagCode::DefineShape2:
            case TagCode::DefineShape3:
            case TagCode::DefineShape4:
            case TagCode::DefineMorphShape:
            case TagCode::DefineMorphShape2:
            case TagCode::DefineBits:
            case TagCode::DefineBitsJPEG2:
            case TagCode::DefineBitsJPEG3:
            case TagCode::DefineBitsJPEG4:
            case TagCode::DefineBitsLossless:
            case TagCode::DefineBitsLossless2:
            case TagCode::DefineSprite:
            case TagCode::DefineButton:
            case TagCode::DefineButton2:
            case TagCode::DefineFont:
            case TagCode::DefineFont2:
            case TagCode::DefineFont3:
            case TagCode::DefineText:
            case TagCode::DefineText2:
            case TagCode::DefineEditText: return true;
            default: return false;
        }
    }

    Character parseCharacter(Tag& tag) {
        BitReader& r = tag.body;
        switch (TagCode(tag.code)) {
            case TagCode::DefineShape: return reader::readDefineShape(ctx_, r, 1);
            case TagCode::DefineShape2: return reader::readDefineShape(ctx_, r, 2);
            case TagCode::DefineShape3: return reader::readDefineShape(ctx_, r, 3);
            case TagCode::DefineShape4: return reader::readDefineShape(ctx_, r, 4);
            case TagCode::DefineMorphShape: return reader::readDefineMorphShape(ctx_, r, 1);
            case TagCode::DefineMorphShape2: return reader::readDefineMorphShape(ctx_, r, 2);
            case TagCode::DefineSprite: return readSprite(r);
            case TagCode::DefineButton: return reader::readDefineButton(ctx_, r, 1);
            case TagCode::DefineButton2: return reader::readDefineButton(ctx_, r, 2);
            case TagCode::DefineFont: return reader::readDefineFont(ctx_, r);
            case TagCode::DefineFont2: return reader::readDefineFont23(ctx_, r, 2);
            case TagCode::DefineFont3: return reader::readDefineFont23(ctx_, r, 3);
            case TagCode::DefineText: return reader::readDefineText(ctx_, r, 1);
            case TagCode::DefineText2: return reader::readDefineText(ctx_, r, 2);
            case TagCode::DefineEditText: return reader::readDefineEditText(ctx_, r);
            default: return reader::readDefineBits(ctx_, r, tag.code);
        }
    }

    SpriteCharacter readSprite(BitReader& r) {
        SpriteCharacter s;
        s.id = r.u16();
        s.frameCount = r.u16();
        movie_.spriteBytes[s.id] = static_cast<std::uint32_t>(r.remaining());
        BitReader tags(r.bytes(r.remaining()));
        readTimeline(tags, s.frames, s.frameCount, true);
        return s;
    }

    Movie& movie_;
    std::size_t wholeFramesEnd_ = 0;
    bool padToDeclared_ = true;
    ReadContext& ctx_;
    // Mutable while reading (DefineButtonCxform and DefineFontInfo amend
    // characters defined before them); handed to the movie at the end.
    std::map<std::uint16_t, std::shared_ptr<Character>> characters_;
};

}  // namespace

std::shared_ptr<const Movie> readMovie(std::span<const std::uint8_t> file, const ReadLimits& limits) {
    auto movie = std::make_shared<Movie>();
    movie->bytes = inflateMovie(file);
    movie->header = readHeader(movie->bytes);
    movie->header.compressed = file[0] == 'C';
    ReadContext ctx(movie->header.version, limits);
    const std::size_t wholeFramesEnd = MovieReader(*movie, ctx).read();
    if (!movie->cut) return movie;
    // Cut inside a tag: what follows the last whole frame is lost, definitions included, as
    // if the file had ended there; the movie plays the frames it has.
    if (wholeFramesEnd == 0) throw SwfError("truncated movie: its first frame is not complete");
    auto whole = std::make_shared<Movie>();
    whole->bytes = std::move(movie->bytes);
    whole->bytes.resize(wholeFramesEnd);
    whole->header = movie->header;
    movie.reset();
    ReadContext wholeCtx(whole->header.version, limits);
    MovieReader(*whole, wholeCtx).read(false);
    whole->truncated = whole->cut = true;
    return whole;
}

std::shared_ptr<const Movie> readMovie(std::span<const std::uint8_t> file) { return readMovie(file, ReadLimits{}); }

}  // namespace tintara::movie::swf
