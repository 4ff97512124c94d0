#include "font/file_write.h"

#include "font/file_write_held.h"

namespace zw {

void CommitTogether(const std::vector<PreparedWrite*>& writes, const std::function<void()>& last) {
    std::vector<PreparedWrite*> renamed;
    try {
        {
            // A signal between two renames would leave one file new and one old.
            const StopsHeld held;
            for (PreparedWrite* write : writes) {
                if (write->renames()) {
                    renamed.push_back(write);
                    write->commit();
                }
            }
        }
        for (PreparedWrite* write : writes) {
            if (!write->renames()) {
                write->commit();
            }
        }
        if (last) {
            last();
        }
    } catch (...) {
        for (auto write = renamed.rbegin(); write != renamed.rend(); ++write) {
            (*write)->takeBack();
        }
        throw;
    }
}

void WriteFileAtomically(const std::string& path, std::string_view bytes, Replace replace) {
    PreparedWrite write(path, bytes, replace);
    write.commit();
}

} // namespace zw
