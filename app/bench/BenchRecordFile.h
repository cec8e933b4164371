#pragma once
// A large record file in the temporary folder for the window benchmarks.
#include <filesystem>
#include <functional>
#include <string>

#include "records/RecordFile.h"

// Writes count records, each filled by fill(record, i) after its number, and returns the path.
inline std::string WriteBenchRecordFile(const char* fileName, int count,
                                        const std::function<void(T_FILE_NODE&, int)>& fill)
{
    records::RecordList list;
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        T_FILE_NODE node{};
        node.number = i + 1;
        fill(node, i);
        list.push_back(node);
    }
    const std::string path = (std::filesystem::temp_directory_path() / fileName).string();
    records::WriteRecordFile(path, list);
    return path;
}
