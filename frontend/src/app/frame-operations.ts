/** The frame's window and panel operations that the main view hands to the command context. */
export interface FrameOperations {
  toggleSidebar: () => void;
  toggleProperties: () => void;
  minimize: () => void;
  toggleMaximize: () => void;
  close: () => void;
}
