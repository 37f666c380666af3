/* Preloaded into the sanitizer suite: libraries stay mapped until the process
 * ends. LeakSanitizer reports at exit; a system library unloaded before then
 * (Mesa's driver, unloaded by SDL_Quit) leaves its leaks "<unknown module>",
 * which lsan.supp cannot name. */
int dlclose(void* handle) {
  (void)handle;
  return 0;
}
