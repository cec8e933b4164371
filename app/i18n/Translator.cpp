/*
 * Loads an XML language file into per-scope tables of source to translation, answers lookups from
 * them and writes the table back in the same layout. Load replaces everything, Translate adds
 * entries as texts are asked for, and Save writes whatever the table holds by then. The table, the
 * language name and the lookup observer live in one shared instance, so every caller sees the same
 * entries. Files judged English keep their sources but lose every translation, so lookups fall
 * back to the English text.
 */
#include "app/i18n/Translator.h"

#include <ctime>

#include <tinyxml2.h>

#include "app/i18n/TextNames.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"

namespace {

using i18n::EqualNoCase;
using i18n::Lower;

std::string ChildText(const tinyxml2::XMLElement* parent, const char* name)
{
    const tinyxml2::XMLElement* child = parent->FirstChildElement(name);
    const char* text = child ? child->GetText() : nullptr;
    return text ? text : "";
}

// The English file keeps its sources only: its translations must not show.
bool IsEnglishFile(const std::string& path, const tinyxml2::XMLElement* root)
{
    // The file name alone, lower-cased, with either slash as separator; "Lang_EN_US.xml" becomes
    // "lang_en_us.xml" and counts as English at once.
    const std::string name = Lower(i18n::FileName(path, "/\\"));
    if (name.find("en_us") != std::string::npos) return true;
    const char* sourceLanguage = root->Attribute("sourcelanguage");
    if (sourceLanguage && *sourceLanguage)
        return EqualNoCase(sourceLanguage, "en") || EqualNoCase(sourceLanguage, "en_US");
    // Only a file named exactly "lang.xml" without a sourcelanguage attribute falls back to the
    // language file chosen in the program's settings.
    if (name != "lang.xml") return false;
    const std::string chosen =
        platform::ReadProfileString(platform::SettingsPath(), "Language", "File", "");
    return Lower(chosen).find("en_us") != std::string::npos;
}

std::string FormatTime(std::int64_t time, const char* format)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return {};
    char buffer[128];
    // strftime returns 0 when the text does not fit in 128 bytes, and the result is then empty.
    const std::size_t n = std::strftime(buffer, sizeof buffer, format, &local);
    return std::string(buffer, n);
}

}  // namespace

Translator& Translator::Instance()
{
    static Translator instance;
    return instance;
}

bool Translator::Load(const std::string& path)
{
    // Cleared before opening, so a file that cannot be read or has no "TS" root leaves an empty
    // table and no language.
    scopes_.clear();
    language_.clear();
    tinyxml2::XMLDocument doc;
    if (doc.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root || std::string_view(root->Name()) != "TS") return false;
    if (const char* lang = root->Attribute("language")) language_ = lang;

    for (auto* e = root->FirstChildElement("scope"); e; e = e->NextSiblingElement("scope")) {
        auto scope = std::make_shared<Scope>();
        const tinyxml2::XMLElement* nameElement = e->FirstChildElement();
        // A scope counts only when its first child element is "name"; any other first child skips
        // the whole scope.
        if (!nameElement || std::string_view(nameElement->Name()) != "name") continue;
        scope->name = nameElement->GetText() ? nameElement->GetText() : "";
        for (auto* m = e->FirstChildElement("message"); m; m = m->NextSiblingElement("message")) {
            std::string source = ChildText(m, "source");
            // Messages with an empty source are dropped; a repeated source keeps the later
            // translation.
            if (!source.empty()) scope->messages[source] = ChildText(m, "translation");
        }
        // A repeated scope name replaces the earlier scope with all its messages.
        scopes_[scope->name] = scope;
    }
    if (IsEnglishFile(path, root)) {
        for (auto& [name, scope] : scopes_)
            for (auto& [source, translation] : scope->messages) translation.clear();
    }
    return true;
}

bool Translator::Save(const std::string& path) const
{
    tinyxml2::XMLDocument doc;
    doc.InsertEndChild(doc.NewDeclaration("xml version=\"1.0\" encoding=\"utf-8\""));
    tinyxml2::XMLElement* root = doc.NewElement("TS");
    root->SetAttribute("language", language_.c_str());
    doc.InsertEndChild(root);
    for (const auto& [name, scope] : scopes_) {
        tinyxml2::XMLElement* scopeElement = root->InsertNewChildElement("scope");
        scopeElement->InsertNewChildElement("name")->SetText(name.c_str());
        for (const auto& [source, translation] : scope->messages) {
            tinyxml2::XMLElement* message = scopeElement->InsertNewChildElement("message");
            message->InsertNewChildElement("source")->SetText(source.c_str());
            tinyxml2::XMLElement* t = message->InsertNewChildElement("translation");
            // An untranslated message is written with an empty translation element, so the saved
            // file stays a template.
            if (!translation.empty()) t->SetText(translation.c_str());
        }
    }
    return doc.SaveFile(path.c_str()) == tinyxml2::XML_SUCCESS;
}

std::string Translator::Translate(std::string_view scopeName, std::string_view source)
{
    const std::string scopeKey(scopeName);
    const std::string sourceKey(source);
    auto found = scopes_.find(scopeKey);
    // An unknown scope is created empty and the source returned; only later lookups in that scope
    // add messages to it.
    if (found == scopes_.end()) {
        auto scope = std::make_shared<Scope>();
        scope->name = scopeKey;
        scopes_.emplace(scopeKey, std::move(scope));
        if (observer_ && !sourceKey.empty()) observer_(scopeKey, sourceKey, false);
        return sourceKey;
    }
    // An empty source is neither recorded nor reported.
    if (sourceKey.empty()) return sourceKey;
    // Recording the text is what makes the template complete.
    const std::string& translation = found->second->messages[sourceKey];
    if (observer_) observer_(scopeKey, sourceKey, !translation.empty());
    return translation.empty() ? sourceKey : translation;
}

std::string Translator::FormatDate(std::int64_t time) { return FormatTime(time, "%x"); }

std::string Translator::FormatDateTime(std::int64_t time) { return FormatTime(time, "%c"); }

std::string tr(std::string_view source) { return Translator::Instance().Translate("Global", source); }
