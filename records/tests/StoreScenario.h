#pragma once
// A data file and a sequence of store operations, both decoded from bytes, run
// against a plain model of the list. Shared by the seeded replay test and the
// fuzz target. After every operation: the list equals the model; the file holds
// exactly the model (or, after a refused write, what it held before); and every
// damaged file the store met was kept aside byte for byte before its first write.
#include <sys/stat.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "records/RecordLookup.h"
#include "records/RecordStore.h"
#include "records/tests/RecordTestSupport.h"

namespace testing_support {

class ByteReader {
public:
    ByteReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }
    int32_t Next32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v = v << 8 | Next();
        return static_cast<int32_t>(v);
    }

private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What a run did, so a test can tell it reached the interesting cases.
struct ScenarioTally {
    int writes = 0;    // successful writes
    int refused = 0;   // writes refused on a read-only file
    int keptAside = 0; // damaged files copied aside before a write
};

class StoreScenario {
public:
    // folder: an empty folder that the scenario may fill.
    explicit StoreScenario(const std::string& folder) : folder_(folder), path_(folder + "SampleData.dat") {
        store_.SetPath(records::kSampleList, path_);
    }
    ~StoreScenario() { chmod(path_.c_str(), 0644); }

    const ScenarioTally& Tally() const { return tally_; }

    // "" when every check held, else what went wrong first.
    std::string Run(const uint8_t* data, std::size_t size) {
        ByteReader in(data, size);
        if (in.Next() % 4 != 0) {
            WriteBytes(path_, InitialFile(in));
            Met(ReadBytes(path_));
        }
        store_.Load(records::kSampleList);
        model_ = ModelLoad(path_);
        if (!Check("load")) return failure_;
        for (int step = 0; step < 64 && !in.Empty(); ++step) {
            if (!Step(in)) return failure_;
        }
        return {};
    }

private:
    // The list a load gives: the count trusted only as far as whole records follow.
    static records::RecordList ModelLoad(const std::string& path) {
        const std::string bytes = ReadBytes(path);
        int32_t count = 0;
        if (bytes.size() >= 4) std::memcpy(&count, bytes.data(), 4);
        const std::size_t whole = bytes.size() >= 4 ? (bytes.size() - 4) / 72 : 0;
        const std::size_t n = count < 0 || std::size_t(count) > whole ? whole : std::size_t(count);
        records::RecordList list(n);
        if (n) std::memcpy(list.data(), bytes.data() + 4, n * 72);
        return list;
    }
    static bool Damaged(const std::string& bytes) {
        int32_t count = 0;
        if (bytes.size() >= 4) std::memcpy(&count, bytes.data(), 4);
        return !bytes.empty() && !(count >= 0 && bytes.size() == 4 + 72 * std::size_t(count));
    }
    static std::string Image(const records::RecordList& list) {
        std::string image = CountBytes(int32_t(list.size()));
        for (const auto& r : list) image += RecordBytes(r);
        return image;
    }

    T_FILE_NODE Record(ByteReader& in) {
        static const char* const kNames[] = {"a", "b", "c", "d", "S.1", "fifteen-letters", "sixteen-letters!"};
        return MakeRecord(kNames[in.Next() % 7], ++serial_, float(in.Next()));
    }

    std::string InitialFile(ByteReader& in) {
        const uint8_t shape = in.Next();
        std::string bytes;
        if (shape % 3 == 0) {  // anything at all
            for (int n = in.Next() * 3; n > 0; --n) bytes += char(in.Next());
            return bytes;
        }
        const int records = in.Next() % 12;
        const int32_t declared = shape % 3 == 1 ? records : in.Next32();
        bytes = CountBytes(declared);
        for (int i = 0; i < records; ++i) bytes += RecordBytes(Record(in));
        bytes += std::string(in.Next() % 4 == 0 ? in.Next() % 72 : 0, '\x5A');
        return bytes;
    }

    // A file that the next successful write must keep aside first.
    void Met(const std::string& bytes) { pending_ = Damaged(bytes) ? bytes : std::string(); }

    bool Step(ByteReader& in) {
        messages_.clear();
        const std::string before = ReadBytes(path_);
        const uint8_t op = in.Next() % 7;
        bool ok = true, wrote = true;
        std::string what;
        if (op == 0) {
            const T_FILE_NODE r = Record(in);
            what = "append";
            ok = store_.Append(r, records::kSampleList);
            if (!readOnly_) model_.push_back(r);
        } else if (op == 1) {
            const T_FILE_NODE r = Record(in);
            what = "overwrite";
            ok = store_.StoreWithOverwrite(r, records::kSampleList);
            if (!readOnly_) {
                const int at = records::FindIndexByName(model_, records::RecordName(r));
                if (at >= 0) model_.erase(model_.begin() + at);
                model_.push_back(r);
            }
        } else if (op == 2 || op == 3) {
            what = "rewrite";
            records::RecordList& list = store_.List(records::kSampleList);
            if (op == 2 && !list.empty()) {  // a record removed, as a deletion does
                list.erase(list.begin() + in.Next() % list.size());
                what = "remove and rewrite";
            }
            ok = store_.Rewrite(records::kSampleList);
            if (readOnly_) store_.Load(records::kSampleList);  // the caller's list goes back to the file
            else model_ = list;
        } else if (op == 4) {
            what = "read-only " + std::to_string(!readOnly_);
            if (std::filesystem::exists(path_)) readOnly_ = !readOnly_;
            chmod(path_.c_str(), readOnly_ ? 0444 : 0644);
            wrote = false;
        } else if (op == 5) {
            what = "load";
            store_.Load(records::kSampleList);
            wrote = false;
        } else {
            what = "damage";
            Damage(in, before);
            wrote = false;
        }
        if (!wrote) return Check(what);
        ++(readOnly_ ? tally_.refused : tally_.writes);
        if (readOnly_) return Expect(!ok && ReadBytes(path_) == before &&
                                         messages_ == std::vector<std::string>{std::string(records::kWriteFailedMessage)},
                                     what + " on a read-only file") &&
                              Check(what);
        if (!Expect(ok, what + " failed")) return false;
        if (!pending_.empty()) {
            if (!Expect(messages_.size() == 1 && messages_[0].rfind(Prefix(), 0) == 0, what + ": no damaged copy told"))
                return false;
            const std::string copy = messages_[0].substr(Prefix().size());
            if (!Expect(ReadBytes(copy) == pending_, what + ": copy " + copy + " differs from the original")) return false;
            pending_.clear();
            ++tally_.keptAside;
        } else if (!Expect(messages_.empty(), what + ": unexpected message " + Joined())) {
            return false;
        }
        return Expect(ReadBytes(path_) == Image(model_), what + ": file differs from the model") && Check(what);
    }

    // Changes the file behind the store's back, then loads it as a new start would.
    void Damage(ByteReader& in, std::string bytes) {
        const uint8_t how = in.Next() % 4;
        if (how == 0) bytes += std::string(1 + in.Next() % 71, '\x33');
        if (how == 1) bytes += RecordBytes(Record(in));
        if (how == 2 && bytes.size() >= 4) {
            const int32_t count = in.Next32();
            std::memcpy(bytes.data(), &count, 4);
        }
        if (how == 3) bytes.resize(std::min<std::size_t>(bytes.size(), in.Next() % 8));
        if (readOnly_) chmod(path_.c_str(), 0644);
        WriteBytes(path_, bytes);
        if (readOnly_) chmod(path_.c_str(), 0444);
        Met(bytes);
        store_.Load(records::kSampleList);
        model_ = ModelLoad(path_);
    }

    bool Check(const std::string& what) {
        const records::RecordList& list = store_.List(records::kSampleList);
        const bool same = list.size() == model_.size() &&
                          (list.empty() || std::memcmp(list.data(), model_.data(), list.size() * 72) == 0);
        return Expect(same, what + ": list of " + std::to_string(list.size()) + " records, model " +
                                std::to_string(model_.size()));
    }

    bool Expect(bool condition, const std::string& what) {
        if (!condition && failure_.empty()) failure_ = what;
        return condition;
    }

    static std::string Prefix() {
        const std::string_view text = records::kDamagedCopyMessage;
        return std::string(text.substr(0, text.find("%s")));
    }
    std::string Joined() const {
        std::ostringstream out;
        for (const auto& m : messages_) out << '"' << m << "\" ";
        return out.str();
    }

    std::string folder_, path_;
    std::vector<std::string> messages_;
    records::RecordStore store_{[this](std::string_view text, std::string_view fill) {
        messages_.push_back(std::string(text.substr(0, text.find("%s"))) + std::string(fill));
    }};
    records::RecordList model_;
    std::string pending_;  // the damaged original not yet kept aside
    bool readOnly_ = false;
    int32_t serial_ = 0;
    std::string failure_;
    ScenarioTally tally_;
};

}  // namespace testing_support
