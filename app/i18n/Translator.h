#pragma once
// Run-time translation of the program's English texts from XML language files.
// Texts are UTF-8 in and out. Every text looked up is recorded (with an empty
// translation when the file has none) so that the table saved at exit is a
// complete template for translators.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class Translator {
public:
    struct Scope {
        std::string name = "Global";
        // source -> translation; an empty translation means "not translated".
        std::map<std::string, std::string> messages;
    };
    // Called for every lookup: scope, source and whether a translation was found.
    using LookupObserver =
        std::function<void(const std::string& scope, const std::string& source, bool translated)>;

    static Translator& Instance();

    // Replaces the whole table with a language file; false when the file has no "TS" root.
    bool Load(const std::string& path);
    // Writes the whole table as a language file; false when it cannot be written.
    bool Save(const std::string& path) const;

    // The translation of source in scope, or source itself.
    std::string Translate(std::string_view scope, std::string_view source);

    // Local date ("%x") and date-time ("%c") of a time value in the C runtime locale.
    static std::string FormatDate(std::int64_t time);
    static std::string FormatDateTime(std::int64_t time);

    const std::string& Language() const { return language_; }
    const std::map<std::string, std::shared_ptr<Scope>>& Scopes() const { return scopes_; }
    void SetLookupObserver(LookupObserver observer) { observer_ = std::move(observer); }

private:
    std::map<std::string, std::shared_ptr<Scope>> scopes_;
    std::string language_;
    LookupObserver observer_;
};

// Translate in scope "Global".
std::string tr(std::string_view source);
