// Same command line as the game, linked with the engine and renderer only:
//   render_demo --scene RenderDemo --screenshot out.png --at-frame 30
#include "platform/core/AppLauncher.h"

int main(int argc, char** argv) { return bh::AppLauncher::Main(argc, argv); }
