// A thread's first frame work (display objects made and dropped, a script asking for its shell
// and its level) must not wait while another thread opens a library: the program loads its
// drawing module on a worker while the game plays. Anything that takes the dynamic loader's
// lock on that path (a thread-exit destructor registered at a thread-local's first use, say)
// would stall the game for as long as the library takes to open; here that is for ever, until
// the test lets the library finish.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "fake_shell.h"
#include "framework/level_scene.h"
#include "platform/clip.h"
#include "platform/node_pool.h"
#include "platform/runtime.h"
#include "scratch_dir.h"

using namespace velmora;
using namespace std::chrono_literals;

namespace {

// What a thread does at its first frame of a level.
void firstFrameWork() {
  Runtime rt;
  auto shell = std::make_shared<test::FakeShell>();
  rt.setDisplayRoot(shell);
  auto clip = makeNode<Clip>();
  shell->addChild(clip);
  for (int i = 0; i < 3; ++i) shell->addChild(makeNode<Clip>());
  rt.advanceFrames(1);
  EXPECT_EQ(shellOf(*clip), shell.get());
  EXPECT_EQ(shownLevel(*clip), nullptr);  // the fake shell shows no level
  shell->removeChild(clip);
}

}  // namespace

TEST(LibraryOpening, AThreadsFirstFrameWorkDoesNotWaitForIt) {
  test::ScratchDir dir;
  const std::string pipe = (dir.path() / "opening").string();
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(setenv("VELMORA_TEST_OPENING_PIPE", pipe.c_str(), 1), 0);

  // Both threads start first: starting a thread may itself wait while a library is opened.
  std::promise<void> go;
  std::promise<void> worked;
  std::thread worker([&, started = go.get_future()]() mutable {
    started.wait();
    firstFrameWork();
    worked.set_value();
  });
  void* handle = nullptr;
  std::thread opener([&] { handle = dlopen(VELMORA_SLOW_OPENING_LIBRARY, RTLD_NOW | RTLD_LOCAL); });

  // The opener is inside the library's constructor once the pipe has a reader.
  int fd = -1;
  for (auto until = std::chrono::steady_clock::now() + 10s;
       fd < 0 && std::chrono::steady_clock::now() < until;) {
    fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd < 0) std::this_thread::sleep_for(1ms);
  }
  go.set_value();
  bool finished = false;
  if (fd >= 0) {
    finished = worked.get_future().wait_for(5s) == std::future_status::ready;
    if (write(fd, "x", 1) != 1) ADD_FAILURE() << "the library was not let go";
    close(fd);
  }
  opener.join();
  worker.join();
  unsetenv("VELMORA_TEST_OPENING_PIPE");
  ASSERT_GE(fd, 0) << "the library's constructor never opened the pipe";
  EXPECT_TRUE(finished) << "the first frame work waited for the library being opened";
  ASSERT_TRUE(handle) << dlerror();
  dlclose(handle);
}
