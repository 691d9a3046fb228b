// A file layer in memory that keeps, beside what the program sees, what a disk would still hold after a power
// cut: a file's data only as of its last fsync, a name only as of its folder's last fsync. Every operation
// is numbered; `ImagesAfter(k)` gives the folders a power cut right after operation k can leave, with the
// data that was not synced yet dropped, zeroed or cut in half. The names changed since their folder's last
// fsync (made, renamed, removed) reach the disk in no set order: each may be there or not, whatever became
// of the others.
#pragma once

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "persist/file_layer.h"

namespace mochuan::testing {

class PowerCutFiles final : public FileLayer {
  public:
    /// A layer whose folders `roots` exist and are durable.
    explicit PowerCutFiles(const std::vector<std::string>& roots) {
        for (const std::string& root : roots) {
            roots_.insert(root);
            const int id = NewNode(true);
            disk_.names[root] = id;
            disk_.durable[root] = id;
        }
    }

    /// Starts numbering the operations from here: the state now is the state "after operation 0".
    void StartRecording() {
        snapshots_.clear();
        snapshots_.push_back(disk_);
    }
    /// Operations recorded since `StartRecording`.
    [[nodiscard]] size_t Operations() const { return snapshots_.empty() ? 0 : snapshots_.size() - 1; }
    /// Makes everything durable, as a clean shutdown would.
    void SyncEverything() {
        for (auto& [id, node] : disk_.nodes) node.synced = node.data;
        disk_.durable = disk_.names;
    }

    /// The layers a power cut right after operation k leaves (k = 0 cuts before the first).
    [[nodiscard]] std::vector<PowerCutFiles> ImagesAfter(size_t k) const {
        const Disk& at = snapshots_.at(k);
        std::vector<PowerCutFiles> images;
        std::set<std::map<std::string, std::vector<uint8_t>>> seen;
        for (const std::map<std::string, int>& durable : NamesACutCanLeave(at)) {
            for (const Loss loss : {Loss::Drop, Loss::Zero, Loss::Half}) {
                PowerCutFiles image;
                image.roots_ = roots_;
                std::map<std::string, std::vector<uint8_t>> contents;
                for (const auto& [path, id] : durable) {
                    if (!Survives(durable, path)) continue;
                    const Node& node = at.nodes.at(id);
                    Node kept;
                    kept.dir = node.dir;
                    kept.data = node.synced == node.data ? node.data : Lost(node, loss);
                    kept.synced = kept.data;
                    const int copy = image.NewNode(kept.dir);
                    image.disk_.nodes[copy] = kept;
                    image.disk_.names[path] = copy;
                    image.disk_.durable[path] = copy;
                    contents[path] = kept.dir ? std::vector<uint8_t>{'/'} : kept.data;
                }
                if (seen.insert(contents).second) images.push_back(std::move(image));
            }
        }
        return images;
    }

    FileBytes Read(const std::filesystem::path& path, size_t max_bytes) override {
        FileBytes out;
        const auto it = disk_.names.find(Key(path));
        if (it == disk_.names.end() || disk_.nodes.at(it->second).dir) {
            out.missing = it == disk_.names.end();
            out.error = "无法打开 " + path.filename().string();
            return out;
        }
        const std::vector<uint8_t>& data = disk_.nodes.at(it->second).data;
        if (data.size() > max_bytes) {
            out.too_large = true;
            out.error = "too large";
            return out;
        }
        out.ok = true;
        out.bytes = data;
        return out;
    }
    int Write(const std::filesystem::path& path, std::span<const uint8_t> bytes, bool sync) override {
        if (!IsDir(path.parent_path())) return ENOENT;
        const std::string key = Key(path);
        auto it = disk_.names.find(key);
        if (it == disk_.names.end()) it = disk_.names.emplace(key, NewNode(false)).first;
        Node& node = disk_.nodes.at(it->second);
        node.data.assign(bytes.begin(), bytes.end());
        Record();
        if (sync) {
            node.synced = node.data;
            Record();
        }
        return 0;
    }
    int Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        const auto it = disk_.names.find(Key(from));
        if (it == disk_.names.end()) return ENOENT;
        const int id = it->second;
        disk_.names.erase(it);
        disk_.names[Key(to)] = id;
        Record();
        return 0;
    }
    int Remove(const std::filesystem::path& path) override {
        if (disk_.names.erase(Key(path)) > 0) Record();
        return 0;
    }
    int MakeDir(const std::filesystem::path& dir) override {
        if (IsDir(dir)) return 0;
        if (!IsDir(dir.parent_path())) return ENOENT;
        disk_.names[Key(dir)] = NewNode(true);
        Record();
        return 0;
    }
    int SyncDir(const std::filesystem::path& dir) override {
        const std::string key = Key(dir);
        for (auto it = disk_.durable.begin(); it != disk_.durable.end();) {
            it =
                Parent(it->first) == key && !disk_.names.contains(it->first) ? disk_.durable.erase(it) : ++it;
        }
        for (const auto& [path, id] : disk_.names) {
            if (Parent(path) == key) disk_.durable[path] = id;
        }
        for (auto& [id, node] : disk_.nodes) {
            if (node.dir) node.synced = node.data;
        }
        Record();
        return 0;
    }
    bool IsDir(const std::filesystem::path& path) override {
        const auto it = disk_.names.find(Key(path));
        return it != disk_.names.end() && disk_.nodes.at(it->second).dir;
    }
    std::vector<std::string> List(const std::filesystem::path& dir) override {
        std::vector<std::string> out;
        const std::string key = Key(dir);
        for (const auto& [path, id] : disk_.names) {
            if (Parent(path) == key && !disk_.nodes.at(id).dir)
                out.push_back(std::filesystem::path(path).filename().string());
        }
        std::sort(out.begin(), out.end());
        return out;
    }

  private:
    enum class Loss { Drop, Zero, Half };
    struct Node {
        bool dir = false;
        std::vector<uint8_t> data;
        std::optional<std::vector<uint8_t>> synced;  // the data as of its last fsync
    };
    struct Disk {
        std::map<int, Node> nodes;
        std::map<std::string, int> names;    // what the program sees
        std::map<std::string, int> durable;  // what each folder's last fsync made durable
    };

    PowerCutFiles() = default;

    static std::string Key(const std::filesystem::path& p) { return p.lexically_normal().string(); }
    static std::string Parent(const std::string& path) {
        return std::filesystem::path(path).parent_path().string();
    }
    static std::vector<uint8_t> Lost(const Node& node, Loss loss) {
        switch (loss) {
            case Loss::Drop:
                return node.synced.value_or(std::vector<uint8_t>{});
            case Loss::Zero:
                return std::vector<uint8_t>(node.data.size(), 0);
            case Loss::Half:
                return {node.data.begin(),
                        node.data.begin() + static_cast<std::ptrdiff_t>(node.data.size() / 2)};
        }
        return {};
    }
    // The names a cut can leave: those of the folders' last fsyncs with any of the changes made since. Up to
    // four pending changes every choice of them; beyond, none, all, each alone and all but each, which still
    // sets any two changes apart.
    static std::vector<std::map<std::string, int>> NamesACutCanLeave(const Disk& at) {
        std::vector<std::string> pending;
        std::set<std::string> paths;
        for (const auto& [path, id] : at.names) paths.insert(path);
        for (const auto& [path, id] : at.durable) paths.insert(path);
        for (const std::string& path : paths) {
            const auto now = at.names.find(path);
            const auto then = at.durable.find(path);
            const bool same =
                now != at.names.end() && then != at.durable.end() && now->second == then->second;
            if (!same && (now != at.names.end() || then != at.durable.end())) pending.push_back(path);
        }
        const size_t n = pending.size();
        std::vector<std::vector<bool>> choices;
        if (n <= 4) {
            for (size_t bits = 0; bits < (size_t{1} << n); ++bits) {
                std::vector<bool> c(n);
                for (size_t i = 0; i < n; ++i) c[i] = (bits >> i & 1) != 0;
                choices.push_back(c);
            }
        } else {
            choices.push_back(std::vector<bool>(n, false));
            choices.push_back(std::vector<bool>(n, true));
            for (size_t i = 0; i < n; ++i) {
                std::vector<bool> alone(n, false), but(n, true);
                alone[i] = true;
                but[i] = false;
                choices.push_back(alone);
                choices.push_back(but);
            }
        }
        std::vector<std::map<std::string, int>> out;
        for (const std::vector<bool>& c : choices) {
            std::map<std::string, int> durable = at.durable;
            for (size_t i = 0; i < n; ++i) {
                if (!c[i]) continue;
                const auto now = at.names.find(pending[i]);
                if (now == at.names.end()) {
                    durable.erase(pending[i]);
                } else {
                    durable[pending[i]] = now->second;
                }
            }
            out.push_back(std::move(durable));
        }
        return out;
    }
    // A durable name survives only inside folders whose own names survive, up to a root.
    [[nodiscard]] bool Survives(const std::map<std::string, int>& durable, const std::string& path) const {
        for (std::string p = path; !roots_.contains(p); p = Parent(p)) {
            if (p.empty() || p == "/" || !durable.contains(p)) return false;
        }
        return true;
    }
    int NewNode(bool dir) {
        const int id = next_id_++;
        Node node;
        node.dir = dir;
        if (dir) node.synced = node.data;
        disk_.nodes[id] = node;
        return id;
    }
    void Record() {
        if (!snapshots_.empty()) snapshots_.push_back(disk_);
    }

    Disk disk_;
    std::set<std::string> roots_;
    int next_id_ = 0;
    std::vector<Disk> snapshots_;
};

}  // namespace mochuan::testing
