#!/usr/bin/env node
// Runs the Firebase Authentication and Cloud Storage emulators of the pinned firebase-tools in this
// one process, on loopback.
//
// The Storage emulator normally evaluates storage.rules in a Java rules runtime, which this machine
// cannot run. We keep the emulator's own HTTP server, storage layer and registry wiring, and swap
// only the rules runtime and the rules manager for an in-process check of the same rule that
// storage.rules ships for real deployments:
//   - a signed-in user may read, write and delete only UserData/<own e-mail>.json;
//   - anyone may read ServerConfig/server_config.json;
//   - nothing else.
//
// Usage: node launch.js [--project ID] [--host 127.0.0.1] [--auth-port N] [--storage-port N]
//                       [--parent-pid PID] [--ready-fd FD]
// A port of 0 (the default) picks a free one. When both emulators answer, one line goes to stdout
// (or to the file descriptor FD, which is closed after it):
//   BRAMBLEWICK_EMULATORS_READY {"projectId":"...","auth":"HOST:PORT","storage":"HOST:PORT"}
// The process stops on SIGTERM or SIGINT, and by itself once --parent-pid no longer exists, so a
// crashed test run leaves nothing behind.
"use strict";

const fs = require("fs");
const net = require("net");
const os = require("os");
const path = require("path");

const toolsLib = path.join(__dirname, "node_modules", "firebase-tools", "lib");
if (!fs.existsSync(toolsLib)) {
    process.stderr.write(
        "launch.js: firebase-tools is not installed in " + __dirname + "; run scripts/setup " +
            "(or: npm ci --prefix tools/emulators)\n");
    process.exit(2);
}

const { EmulatorRegistry } = require(path.join(toolsLib, "emulator", "registry"));
const { AuthEmulator, SingleProjectMode } = require(path.join(toolsLib, "emulator", "auth"));
const { StorageEmulator } = require(path.join(toolsLib, "emulator", "storage"));

function parseArguments(argv) {
    const options = { project: "demo-bramblewick", host: "127.0.0.1", authPort: 0, storagePort: 0, parentPid: 0,
                      readyFd: -1 };
    for (let i = 0; i < argv.length; i++) {
        const value = argv[i + 1];
        switch (argv[i]) {
            case "--project": options.project = value; i++; break;
            case "--host": options.host = value; i++; break;
            case "--auth-port": options.authPort = Number(value); i++; break;
            case "--storage-port": options.storagePort = Number(value); i++; break;
            case "--parent-pid": options.parentPid = Number(value); i++; break;
            case "--ready-fd": options.readyFd = Number(value); i++; break;
            default:
                throw new Error("unknown argument " + argv[i]);
        }
    }
    if (!options.project || !options.project.startsWith("demo-")) {
        // Only demo- projects run fully offline without a login.
        throw new Error("the project id must begin with demo-");
    }
    for (const port of [options.authPort, options.storagePort]) {
        if (!Number.isInteger(port) || port < 0 || port > 65535) {
            throw new Error("a port must be a number from 0 to 65535");
        }
    }
    return options;
}

function findFreePort(host) {
    return new Promise((resolve, reject) => {
        const probe = net.createServer();
        probe.unref();
        probe.on("error", reject);
        probe.listen(0, host, () => {
            const { port } = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// ---- The access rule, in process ----

// The Auth emulator issues unsigned JWTs. We accept a token only when it names this project as its
// audience and issuer and has not expired, which is what the rules runtime checks as well.
function decodeIdToken(token, projectId) {
    if (typeof token !== "string") {
        return null;
    }
    const parts = token.split(".");
    if (parts.length < 2) {
        return null;
    }
    let claims;
    try {
        claims = JSON.parse(Buffer.from(parts[1], "base64url").toString("utf8"));
    } catch {
        return null;
    }
    if (!claims || typeof claims !== "object") {
        return null;
    }
    if (claims.aud !== projectId || claims.iss !== "https://securetoken.google.com/" + projectId) {
        return null;
    }
    if (typeof claims.exp !== "number" || claims.exp * 1000 <= Date.now()) {
        return null;
    }
    return claims;
}

const READ_METHODS = new Set(["get", "read"]);
const WRITE_METHODS = new Set(["write", "create", "update", "delete"]);

// path is "/b/<bucket>/o/<object name>", the object name already decoded.
function isAllowed(projectId, method, objectPath, token) {
    const match = /^\/?b\/[^/]+\/o\/(.*)$/.exec(objectPath);
    if (!match) {
        return false;
    }
    const objectName = match[1];
    if (objectName === "ServerConfig/server_config.json") {
        return READ_METHODS.has(method);
    }
    if (!READ_METHODS.has(method) && !WRITE_METHODS.has(method)) {
        return false;  // listing reveals other players' e-mail addresses
    }
    const claims = decodeIdToken(token, projectId);
    if (!claims || typeof claims.email !== "string" || claims.email.length === 0) {
        return false;
    }
    return objectName === "UserData/" + claims.email + ".json";
}

class NoIssues {
    constructor() { this.errors = []; this.warnings = []; }
    get all() { return []; }
    exist() { return false; }
}

class InProcessRuleset {
    constructor(projectId) { this.projectId = projectId; }
    async verify(opts) {
        return { permitted: isAllowed(this.projectId, opts.method, opts.path, opts.token), issues: new NoIssues() };
    }
}

class InProcessRulesManager {
    constructor(projectId) { this.ruleset = new InProcessRuleset(projectId); }
    async start() { return new NoIssues(); }
    getRuleset() { return this.ruleset; }
    async stop() {}
}

class NoRulesRuntime {
    get alive() { return true; }
    async start() {}
    async stop() {}
}

class RuledStorageEmulator extends StorageEmulator {
    constructor(args) {
        super(args);
        this._rulesRuntime = new NoRulesRuntime();
    }
    createRulesManager() {
        return new InProcessRulesManager(this.args.projectId);
    }
    // The stock folder is shared by every emulator on the machine and wiped on stop; parallel test
    // runs need their own.
    getPersistenceTmpDir() {
        if (!this._blobDir) {
            this._blobDir = fs.mkdtempSync(path.join(os.tmpdir(), "bramblewick-storage-"));
        }
        return this._blobDir;
    }
}

// ---- Start and stop ----

async function startOne(makeEmulator, host, wantedPort) {
    // A free port can be taken by someone else between the probe and the listen; try a few.
    for (let attempt = 0; ; attempt++) {
        const port = wantedPort || (await findFreePort(host));
        const emulator = makeEmulator(port);
        try {
            await EmulatorRegistry.start(emulator);
            return emulator;
        } catch (e) {
            EmulatorRegistry.clear(emulator.getName());
            if (wantedPort || attempt >= 4) {
                throw e;
            }
        }
    }
}

let stopping = false;
async function stopAll(exitCode) {
    if (stopping) {
        return;
    }
    stopping = true;
    try {
        await EmulatorRegistry.stopAll();
    } catch {
        // leaving anyway
    }
    process.exit(exitCode);
}

async function main() {
    const options = parseArguments(process.argv.slice(2));
    process.on("SIGTERM", () => void stopAll(0));
    process.on("SIGINT", () => void stopAll(0));
    if (options.parentPid > 0) {
        setInterval(() => {
            try {
                process.kill(options.parentPid, 0);
            } catch {
                void stopAll(0);
            }
        }, 1000);
    }

    const auth = await startOne(
        (port) => new AuthEmulator({ host: options.host, port, projectId: options.project,
                                     singleProjectMode: SingleProjectMode.NO_WARNING }),
        options.host, options.authPort);
    const storage = await startOne(
        (port) => new RuledStorageEmulator({ host: options.host, port, projectId: options.project,
                                             rules: { name: path.join(__dirname, "storage.rules"), content: "" } }),
        options.host, options.storagePort);

    const ready = {
        projectId: options.project,
        auth: options.host + ":" + auth.getInfo().port,
        storage: options.host + ":" + storage.getInfo().port,
    };
    const line = "BRAMBLEWICK_EMULATORS_READY " + JSON.stringify(ready) + "\n";
    if (options.readyFd >= 0) {
        fs.writeSync(options.readyFd, line);
        fs.closeSync(options.readyFd);
    } else {
        process.stdout.write(line);
    }
}

main().catch((e) => {
    process.stderr.write("launch.js: " + (e && e.message ? e.message : String(e)) + "\n");
    void stopAll(1);
});
