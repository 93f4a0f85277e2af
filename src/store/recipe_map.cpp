/*
 * Implements the insertion-ordered recipe map: entries_ keeps each name with either a view into
 * the kept source bytes or a value built from it, and slots_ indexes names to positions by open
 * addressing. parse_recipe_map indexes entry by entry and leaves the map checked. scan_recipe_map
 * only collects names and text spans; index_merging_repeats then indexes them and folds repeats,
 * and check() or take_check() must pass before a save. value_of parses a text on first use and
 * caches it through a mutable pointer, even on a const map. Inserting in the middle or removing
 * shifts positions, so both rebuild the whole index.
 */
#include "recipe_map.h"

#include "json_reader.h"

#include <QHash>

namespace recipe {

namespace {

const JsonValue null_value;

std::size_t hash_of(const QString &name)
{
    return qHash(name);
}

// The slot's tag: the hash's high half, while the low half picks the slot, so that most names
// that meet in a slot are told apart without comparing them.
std::uint64_t tag_of(std::size_t hash)
{
    // With a 64-bit hash 0x12345678_9ABCDEF0 the tag is 0x12345678_00000000; an entry at position
    // 4 is then stored as 0x12345678_00000005, the low half holding position plus one.
    return std::uint64_t(hash) & 0xFFFFFFFF00000000u;
}

} // namespace

RecipeMap::RecipeMap(JsonObject members)
{
    entries_.reserve(members.size());
    for (JsonMember &member : members)
        assign(member.key, std::move(member.value));
}

qsizetype RecipeMap::find_slot(const QString &name, std::size_t hash) const
{
    // A map that has never indexed anything has no slots; -1 then reads as absent to every caller.
    if (slots_.empty())
        return -1;
    const std::size_t mask = slots_.size() - 1;
    const std::uint64_t tag = tag_of(hash);
    // The probe ends at the first empty slot or at the name's own slot. The table is kept at most
    // half full, so an empty slot is always reached. With 16 slots, a hash ending in 0x23 starts
    // at slot 3 and wraps from 15 to 0.
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = slots_[i];
        if (slot == 0)
            return qsizetype(i);
        // The tag is compared first, so names are compared only when their hashes' high halves
        // agree.
        if ((slot & 0xFFFFFFFF00000000u) == tag && entries_[(slot & 0xFFFFFFFFu) - 1].name == name)
            return qsizetype(i);
    }
}

void RecipeMap::index_position(qsizetype position, std::size_t hash)
{
    // entries_ already counts the new entry: the ninth in 16 slots gives 18 > 16, so the table
    // doubles to 32.
    if (2 * entries_.size() > slots_.size()) {
        rebuild_index(); // indexes every entry, this one among them
        return;
    }
    const std::size_t slot = std::size_t(find_slot(entries_[std::size_t(position)].name, hash));
    slots_[slot] = tag_of(hash) | std::uint64_t(position + 1);
}

void RecipeMap::rebuild_index()
{
    // This picks the smallest power of two that is at least 16 and at least twice the entries, so
    // mask arithmetic works and the load stays at or below half. For example, 20 entries give 16,
    // then 32, then 64.
    std::size_t size = 16;
    while (size < 2 * entries_.size())
        size *= 2;
    slots_.assign(size, 0);
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        const std::size_t hash = hash_of(entries_[position].name);
        const std::size_t slot = std::size_t(find_slot(entries_[position].name, hash));
        slots_[slot] = tag_of(hash) | std::uint64_t(position + 1);
    }
}

void RecipeMap::index_merging_repeats()
{
    // Sized once for every entry, repeats included, so that it never grows on the way.
    std::size_t size = 16;
    while (size < 2 * entries_.size())
        size *= 2;
    slots_.assign(size, 0);
    bool repeats = false;
    for (std::size_t position = 0; position < entries_.size(); ++position) {
        Entry &entry = entries_[position];
        const std::size_t hash = hash_of(entry.name);
        const auto slot = std::size_t(find_slot(entry.name, hash));
        // The first occurrence of a name claims its slot; a later one finds that slot filled.
        if (slots_[slot] == 0) {
            slots_[slot] = tag_of(hash) | std::uint64_t(position + 1);
            continue;
        }
        // A repeated name: its first place, its last value; the earlier text must still read.
        Entry &first = entries_[(slots_[slot] & 0xFFFFFFFFu) - 1];
        // The earlier text is no longer stored, but check() must still reject the file if that
        // text is unreadable, as a full read would.
        replaced_texts_.push_back(first.text);
        first.text = entry.text;
        entry.text = {}; // marks the repeat, which goes below
        repeats = true;
    }
    if (!repeats)
        return;
    // Erasing shifts later entries, so slots filled in the loop point at stale positions; the
    // index is built again from scratch.
    std::erase_if(entries_, [](const Entry &entry) { return entry.text.isNull(); });
    rebuild_index();
}

qsizetype RecipeMap::position_of(const QString &name) const
{
    const qsizetype slot = find_slot(name, hash_of(name));
    // An empty slot holds 0, so its low half minus one already gives -1 for an absent name.
    return slot < 0 ? -1 : qsizetype(slots_[std::size_t(slot)] & 0xFFFFFFFFu) - 1;
}

const JsonValue &RecipeMap::value_of(const Entry &entry) const
{
    // A failed parse is not cached, so every call retries it and returns the shared null_value.
    if (!entry.value) {
        std::optional<JsonValue> value = parse_json_member_value(entry.text);
        if (!value)
            return null_value; // only a text not yet checked fails; it stays unbuilt
        entry.value = std::make_shared<const JsonValue>(std::move(*value));
    }
    return *entry.value;
}

const JsonValue *RecipeMap::find(const QString &name) const
{
    const qsizetype position = position_of(name);
    return position < 0 ? nullptr : &value_of(entries_[std::size_t(position)]);
}

bool RecipeMap::builds(const QString &name) const
{
    const qsizetype position = position_of(name);
    if (position < 0)
        return true;
    const Entry &entry = entries_[std::size_t(position)];
    // Comparing addresses tells a failed build from a recipe whose built value is itself null.
    return &value_of(entry) != &null_value || entry.value;
}

void RecipeMap::add_entry(Entry entry)
{
    const std::size_t hash = hash_of(entry.name);
    const qsizetype slot = find_slot(entry.name, hash);
    // A held name is replaced in place. Its position is unchanged, so the index stays valid; the
    // new entry's text, not the old one, now backs value_identity.
    if (slot >= 0 && slots_[std::size_t(slot)] != 0) {
        entries_[(slots_[std::size_t(slot)] & 0xFFFFFFFFu) - 1] = std::move(entry);
        return;
    }
    entries_.push_back(std::move(entry));
    index_position(size() - 1, hash);
}

void RecipeMap::assign(const QString &name, JsonValue value)
{
    // A null text makes value_identity follow the new value, and a false written-form flag makes a
    // save serialise the value instead of copying text.
    add_entry({name, {}, false, std::make_shared<const JsonValue>(std::move(value))});
}

void RecipeMap::assign(const QString &name, const Recipe &recipe)
{
    assign(name, recipe_to_json(recipe));
}

void RecipeMap::insert_before(const QString &name, JsonValue value, const QString &before)
{
    const qsizetype position = position_of(before);
    // An absent `before` or an already held name falls back to assign: in place when held, at the
    // end when not.
    if (position < 0 || contains(name)) {
        assign(name, std::move(value));
        return;
    }
    entries_.insert(entries_.begin() + position,
                    Entry{name, {}, false, std::make_shared<const JsonValue>(std::move(value))});
    rebuild_index();
}

bool RecipeMap::remove(const QString &name)
{
    const qsizetype position = position_of(name);
    if (position < 0)
        return false;
    entries_.erase(entries_.begin() + position);
    // Positions after the gap shift down, and a cleared slot would cut linear-probe chains, so the
    // index is rebuilt.
    rebuild_index();
    return true;
}

QStringList RecipeMap::names() const
{
    QStringList result;
    result.reserve(size());
    for (const Entry &entry : entries_)
        result.append(entry.name);
    return result;
}

bool RecipeMap::check()
{
    if (checked_)
        return true;
    MemberValueCheck check(source_line_ending_);
    // Replaced texts are only vetted; nothing about them is kept, since they are never written.
    for (const QByteArrayView text : replaced_texts_) {
        if (!check.check(text).readable)
            return false;
    }
    for (Entry &entry : entries_) {
        if (entry.text.isNull())
            continue; // replaced by a value since
        const MemberCheck checked = check.check(entry.text);
        if (!checked.readable)
            return false;
        entry.text_in_written_form = checked.in_written_form;
    }
    // This is reached only after every text passes. An early false leaves checked_ and
    // replaced_texts_ as they were, so a later call checks again.
    checked_ = true;
    replaced_texts_.clear();
    return true;
}

RecipeTexts RecipeMap::texts() const
{
    // The copy of source_ shares its bytes, so the views handed over stay valid while this map
    // changes or is destroyed.
    RecipeTexts texts{
        source_, source_line_ending_, checked_, {}, checked_ ? std::vector<QByteArrayView>() : replaced_texts_};
    texts.recipes.reserve(entries_.size());
    for (const Entry &entry : entries_)
        texts.recipes.push_back({entry.name, entry.text, entry.value});
    return texts;
}

void RecipeMap::take_check(const std::vector<bool> &in_written_form)
{
    // Entries are matched to flags by position, so the vector must come from texts() of this map,
    // unchanged since.
    for (std::size_t i = 0; i < entries_.size() && i < in_written_form.size(); ++i)
        entries_[i].text_in_written_form = in_written_form[i];
    checked_ = true;
    replaced_texts_.clear();
}

bool operator==(const RecipeMap &a, const RecipeMap &b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.entries_.size(); ++i) {
        // Order matters, and values compare after building, so a text and an equal assigned value
        // count as equal; this parses every lazy value on both sides.
        if (a.entries_[i].name != b.entries_[i].name || a.value_of(a.entries_[i]) != b.value_of(b.entries_[i]))
            return false;
    }
    return true;
}

namespace {

// Entries point into the bytes, so they must be owned: copies text that is only borrowed.
QByteArray owned(QByteArray bytes)
{
    // Bytes without their own mutable storage are copied into a fresh array; owned bytes pass
    // through unmoved.
    if (!bytes.data_ptr().isMutable())
        return QByteArray(bytes.constData(), bytes.size());
    return bytes;
}

} // namespace

std::optional<RecipeMap> parse_recipe_map(QByteArray bytes)
{
    std::optional<std::vector<SkimmedMember>> members = skim_json_object(bytes, native_line_ending);
    if (!members)
        return std::nullopt;
    RecipeMap recipes;
    recipes.source_ = owned(std::move(bytes)); // moving keeps the data where the offsets point
    recipes.entries_.reserve(members->size());
    for (SkimmedMember &member : *members) {
        // The views are taken from recipes.source_ after it is set, since that is the buffer the
        // map keeps.
        recipes.add_entry({std::move(member.key),
                           QByteArrayView(recipes.source_.constData() + member.begin, member.end - member.begin),
                           member.in_written_form, nullptr});
    }
    return recipes;
}

std::optional<RecipeMap> scan_recipe_map(QByteArray bytes)
{
    RecipeMap recipes;
    recipes.source_ = owned(std::move(bytes));
    // Nothing here reads the recipes' text, so the map starts unchecked.
    recipes.checked_ = false;
    const char *const data = recipes.source_.constData();
    // Every unit of a name comes from at least one byte of the file.
    LastingTexts names(std::size_t(recipes.source_.size()));
    // Room for a recipe per 128 bytes, so that the entries are seldom moved as they grow: what is
    // not filled is address space, never touched.
    recipes.entries_.reserve(std::size_t(recipes.source_.size() / 128));
    // During the scan, entries are only appended; indexing and merging repeated names happen once
    // afterwards.
    const bool scanned = scan_json_object(recipes.source_, [&](const ScannedMember &member) {
        recipes.entries_.push_back(
            {names.add(member.key), QByteArrayView(data + member.begin, member.end - member.begin), false, nullptr});
    });
    if (!scanned)
        return std::nullopt;
    recipes.index_merging_repeats();
    return recipes;
}

JsonMemberAt member_source(const RecipeMap &recipes, LineEnding line_ending)
{
    // Text is copied only when the save uses the line ending the written-form check ran against;
    // otherwise every recipe is serialised from its value.
    const bool copy_text = line_ending == recipes.source_line_ending_;
    // The callable holds a reference to recipes, so it must not outlive the map.
    return [&recipes, copy_text](qsizetype i) {
        const RecipeMap::Entry &entry = recipes.entries_[std::size_t(i)];
        // A value built from the text by find() still writes as that text.
        if (copy_text && entry.text_in_written_form)
            return JsonMemberSource{&entry.name, nullptr, entry.text};
        // Outside written form, the value is built on demand; a failed build is possible only in
        // an unchecked map, which must not be saved.
        return JsonMemberSource{&entry.name, &recipes.value_of(entry), {}};
    };
}

QByteArray serialise_recipe_map(const RecipeMap &recipes, LineEnding line_ending)
{
    // Both writers share member_source, so serialising and writing in pieces give the same bytes.
    return serialise_json_object(recipes.size(), member_source(recipes, line_ending), line_ending);
}

void write_recipe_map(const RecipeMap &recipes, LineEnding line_ending, const JsonSink &sink)
{
    write_json_object(recipes.size(), member_source(recipes, line_ending), line_ending, sink);
}

} // namespace recipe
