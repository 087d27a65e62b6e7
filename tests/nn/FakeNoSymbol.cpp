// A loadable library without the inference library's entry point.
extern "C" __attribute__((visibility("default"))) int fake_without_entry_point() { return 0; }
