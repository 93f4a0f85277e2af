// Checking member values one at a time, long after their keys were read (scan_json_object), and
// picking out the strings at one path on the way.
#include "json_grammar.h"
#include "json_reader.h"

#include <limits>
#include <utility>

namespace recipe {

using namespace json_grammar;

// FormCheck, which also follows where in the value it is, so that it can keep the strings found at
// the path.
class MemberValueCheck::Job : public FormCheck {
public:
    Job(LineEnding line_ending, std::optional<JsonPath> path)
        : FormCheck(line_ending)
        , path_(std::move(path))
    { }

    // Starts over for the next value.
    void start()
    {
        FormCheck::start();
        keys_.clear(); // a text found unreadable may have left objects open
        strings_.clear();
        open_.clear();
        at_ = 0;
    }

    const std::vector<QString> &strings() const noexcept { return strings_; }

    bool string(Scanner &scanner, Value &value)
    {
        if (!path_ || at_ != path_->size())
            return FormCheck::string(scanner, value);
        QString text;
        if (!scanner.read_string(&text, written_form_))
            return false;
        strings_.push_back(std::move(text));
        return true;
    }

    bool key(Scanner &scanner, Member &member, std::size_t base)
    {
        const std::size_t object_at = open_.back();
        if (!path_ || object_at >= path_->size() || !(*path_)[object_at]) {
            at_ = off_path;
            return FormCheck::key(scanner, member, base);
        }
        const char *const begin = scanner.position();
        QString key;
        if (!scanner.read_string(&key, written_form_))
            return false;
        note_key(std::string_view(begin, std::size_t(scanner.position() - begin)), base);
        at_ = key == *(*path_)[object_at] ? object_at + 1 : off_path;
        return true;
    }

    std::size_t open_object()
    {
        open_.push_back(at_);
        return FormCheck::open_object();
    }
    void close_object(Value &value, std::size_t base)
    {
        FormCheck::close_object(value, base);
        open_.pop_back();
    }

    std::size_t open_array()
    {
        open_.push_back(at_);
        at_ = element_at();
        return FormCheck::open_array();
    }
    void add_element(Value &&element)
    {
        FormCheck::add_element(Value(element)); // trivially copied
        at_ = element_at(); // the element may have been a container that moved at_
    }
    void close_array(Value &value, std::size_t base)
    {
        FormCheck::close_array(value, base);
        open_.pop_back();
    }

private:
    static constexpr std::size_t off_path = std::numeric_limits<std::size_t>::max();

    // How many steps of the path an element of the innermost open array has come.
    std::size_t element_at() const
    {
        const std::size_t array_at = open_.back();
        return path_ && array_at < path_->size() && !(*path_)[array_at] ? array_at + 1 : off_path;
    }

    std::optional<JsonPath> path_;
    std::size_t at_ = 0; // steps of the path the value about to be read has come; off_path when it left it
    std::vector<std::size_t> open_; // the same for each open container, innermost last
    std::vector<QString> strings_;
};

MemberValueCheck::MemberValueCheck(LineEnding line_ending, std::optional<JsonPath> strings_at)
    : job_(std::make_unique<Job>(line_ending, std::move(strings_at)))
    , scanner_(std::make_unique<Scanner>(QByteArrayView()))
{ }

MemberValueCheck::~MemberValueCheck() = default;

MemberCheck MemberValueCheck::check(QByteArrayView text)
{
    scanner_->restart(text);
    job_->start();
    Grammar<Job> grammar(*scanner_, *job_, 1);
    Job::Value unused;
    if (!grammar.value(unused) || !scanner_->at_end())
        return {};
    return {true, job_->in_written_form()};
}

const std::vector<QString> &MemberValueCheck::strings() const noexcept
{
    return job_->strings();
}

} // namespace recipe
