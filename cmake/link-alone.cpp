// The whole program of a link check: the library under test supplies the rest, and the link
// fails if any of its objects calls what its declared libraries do not define.
int main() { return 0; }
