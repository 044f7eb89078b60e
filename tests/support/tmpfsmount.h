#pragma once

#include <QString>

namespace harbex::test {

// A small tmpfs mounted on a folder for as long as the object lives: a disk that can be
// plugged in and out. Mounting needs root (CAP_SYS_ADMIN); without it mounted() is false and
// the test using it skips itself.
class TmpfsMount {
  public:
    explicit TmpfsMount(QString folder);
    ~TmpfsMount();
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;

    bool mounted() const { return mounted_; }
    // Why the mount could not be made.
    QString reason() const { return reason_; }
    // Unplugs the disk: the folder is then a plain folder again. True when it was mounted.
    bool unmount();

  private:
    QString folder_;
    bool mounted_ = false;
    QString reason_;
};

}  // namespace harbex::test
