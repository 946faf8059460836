// An X server that never answers: a listener on 127.0.0.1, port 6000 + N for the first free N
// from 50 on, that accepts every connection and never reads or writes a byte. It prints N, then
// "connected" for each client, and runs until it is killed.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

int main() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) return 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int display = 50;
    for (; display < 200; ++display) {
        address.sin_port = htons(static_cast<unsigned short>(6000 + display));
        if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) break;
    }
    if (display == 200 || ::listen(listener, 8) != 0) return 1;
    std::printf("%d\n", display);
    std::fflush(stdout);
    std::vector<int> clients;
    for (;;) {
        const int client = ::accept(listener, nullptr, nullptr);
        if (client < 0) continue;
        clients.push_back(client);
        std::printf("connected\n");
        std::fflush(stdout);
    }
}
